/*
 * Shows which operations of one object an operator has and which he lacks, and writes the changes
 * through the rights routines. Init sets the operator and object that both queries and both writes
 * use, so it has to come before them. The two-list frame comes from TGrantListsForm.
 */
#include "modules/system/rights/TAddHandleForm.h"

#include "framework/data/rights/RightsRoutines.h"
#include "modules/system/rights/FormQueries.h"

namespace orvia::modules::system {

TAddHandleForm::TAddHandleForm(QWidget* parent)
    : TGrantListsForm(QStringLiteral("为操作员添加或删除操作。"), QStringLiteral("未分配操作"), QStringLiteral("已分配操作"), parent)
{
    setObjectName(QStringLiteral("AddHandleForm"));
    setCaption(QStringLiteral("添加/删除操作"));
    resize(542, 454);
    TopBar()->hide();
    Initialize();
}

// Both numbers must be stored before OpenLists, which builds its queries from them.
void TAddHandleForm::Init(int loginId, int objectNo)
{
    aLoginID = loginId;
    aObjectNo = objectNo;
    OpenLists();
}

void TAddHandleForm::OpenLists()
{
    // A row of the object alone (no operation) hides no operation.
    DataSetLeft.Close();
    DataSetRight.Close();
    // In SQL, NOT IN is never true against a list holding NULL, so without the IS NOT NULL test
    // one such row would empty the left list. If the object offers 1, 2 and 3 and the operator has
    // 2 and a row without operation, 1 and 3 remain. The outer join keeps operations that have no
    // name.
    OpenCondition(DataSetLeft, DataModule(),
                  TSqlCondition(QStringLiteral("C"))
                      .sql(QStringLiteral("SELECT DISTINCT TAS053.HandleNo, TAQ003.HandleName FROM TAS053 LEFT OUTER JOIN TAQ003 ON "
                                          "TAS053.HandleNo = TAQ003.HandleNo WHERE TAS053.ObjectNo = "))
                      .value(aObjectNo)
                      .sql(QStringLiteral(" AND TAS053.HandleNo NOT IN (SELECT HandleNo FROM TAQ001 WHERE LoginID = "))
                      .value(aLoginID)
                      .sql(QStringLiteral(" AND ObjectNo = "))
                      .value(aObjectNo)
                      .sql(QStringLiteral(" AND HandleNo IS NOT NULL) ORDER BY TAS053.HandleNo")));
    // The join on HandleNo also drops the row without an operation, as NULL equals nothing.
    OpenCondition(DataSetRight, DataModule(),
                  TSqlCondition(QStringLiteral("G"))
                      .sql(QStringLiteral("SELECT TAQ001.ID AS PopeNo, TAQ001.HandleNo, TAQ003.HandleName, TAQ001.LoginID, "
                                          "TAQ001.ObjectNo FROM TAQ001, TAQ003 WHERE TAQ001.HandleNo = TAQ003.HandleNo AND "
                                          "TAQ001.LoginID = "))
                      .value(aLoginID)
                      .sql(QStringLiteral(" AND TAQ001.ObjectNo = "))
                      .value(aObjectNo)
                      .sql(QStringLiteral(" ORDER BY TAQ001.HandleNo")));
    ShowColumns(*GridLeft, DataSetLeft, {{"HandleNo", "操作编码"}, {"HandleName", "操作名称"}});
    ShowColumns(*GridRight, DataSetRight, {{"HandleNo", "操作编码"}, {"HandleName", "操作名称"}});
}

void TAddHandleForm::Grant(const QStringList& keys)
{
    AddOperatorHandles(aLoginID, aObjectNo, keys, DataModule() ? &DataModule()->DBConn : nullptr);
}

void TAddHandleForm::Revoke(const QStringList& keys)
{
    DeleteOperatorHandles(aLoginID, aObjectNo, keys, DataModule() ? &DataModule()->DBConn : nullptr);
}

} // namespace orvia::modules::system
