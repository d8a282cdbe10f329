/*
 * Shows which objects an operator has and which he lacks, limited to one object type if wanted,
 * and writes the changes through the rights routines. Init must run first: it stores the type and
 * the operator, fills the type box and opens the lists. The box only displays the type; the
 * queries take it from aObjectType.
 */
#include "modules/system/rights/TAddObjectForm.h"

#include "framework/data/rights/RightsRoutines.h"
#include "modules/system/rights/FormQueries.h"
#include "modules/system/rights/ObjectTypeChoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::system {

TAddObjectForm::TAddObjectForm(QWidget* parent)
    : TGrantListsForm(QStringLiteral("为操作员添加或删除对象。"), QStringLiteral("未选择对象"), QStringLiteral("已选择对象"), parent)
{
    setObjectName(QStringLiteral("AddObjectForm"));
    setCaption(QStringLiteral("添加/删除对象"));
    resize(549, 330);
    CmbObjectType = new QComboBox(TopBar());
    CmbObjectType->setObjectName(QStringLiteral("CmbObjectType"));
    // Disabled because the type is given by the caller of Init and not chosen here.
    CmbObjectType->setEnabled(false);
    TopBar()->layout()->addWidget(new QLabel(QStringLiteral("类型选择"), TopBar()));
    TopBar()->layout()->addWidget(CmbObjectType);
    static_cast<QHBoxLayout*>(TopBar()->layout())->addStretch(1);
    Initialize();
}

void TAddObjectForm::Init(int objectType, int loginId)
{
    aObjectType = objectType;
    aLoginID = loginId;
    FillObjectTypes(*CmbObjectType, DataModule());
    // findData gives -1 for a type the box does not hold; max turns that into the first entry, so
    // the box is not left blank.
    CmbObjectType->setCurrentIndex(std::max(0, CmbObjectType->findData(objectType)));
    OpenLists();
}

void TAddObjectForm::OpenLists()
{
    // Any TAQ001 row of the operator, even one without an operation, takes the object off this
    // side.
    TSqlCondition candidates(QStringLiteral("C"));
    candidates.sql(QStringLiteral("SELECT DISTINCT ObjectNo, ObjectName FROM VAS030_01 WHERE ObjectNo NOT IN "
                                  "(SELECT DISTINCT ObjectNo FROM TAQ001 WHERE ObjectNo IS NOT NULL AND LoginID = "))
        .value(aLoginID)
        .sql(QStringLiteral(")"));
    // TAQ001 can hold a row per operation, so DISTINCT lists an object with three granted
    // operations once.
    TSqlCondition granted(QStringLiteral("G"));
    granted.sql(QStringLiteral("SELECT DISTINCT TAQ001.ObjectNo, VAS030_01.ObjectName, TAQ001.LoginID FROM TAQ001, VAS030_01 "
                               "WHERE TAQ001.ObjectNo = VAS030_01.ObjectNo AND TAQ001.LoginID = "))
        .value(aLoginID);
    // Type 0 means no limit. Both texts already have a WHERE, so the type can follow as a further
    // AND; type 2 adds "ObjectTypeNo = 2" to each. ORDER BY has to be appended after this.
    if (aObjectType != 0) {
        candidates.sql(QStringLiteral(" AND ObjectTypeNo = ")).value(aObjectType);
        granted.sql(QStringLiteral(" AND VAS030_01.ObjectTypeNo = ")).value(aObjectType);
    }
    candidates.sql(QStringLiteral(" ORDER BY ObjectNo"));
    granted.sql(QStringLiteral(" ORDER BY TAQ001.ObjectNo"));
    DataSetLeft.Close();
    DataSetRight.Close();
    OpenCondition(DataSetLeft, DataModule(), candidates);
    OpenCondition(DataSetRight, DataModule(), granted);
    ShowColumns(*GridLeft, DataSetLeft, {{"ObjectNo", "对象编码"}, {"ObjectName", "对象名称"}});
    ShowColumns(*GridRight, DataSetRight, {{"ObjectNo", "对象编码"}, {"ObjectName", "对象名称"}});
}

void TAddObjectForm::Grant(const QStringList& keys) { AddOperatorObjects(aLoginID, keys, DataModule() ? &DataModule()->DBConn : nullptr); }

void TAddObjectForm::Revoke(const QStringList& keys)
{
    DeleteOperatorObjects(aLoginID, keys, DataModule() ? &DataModule()->DBConn : nullptr);
}

} // namespace orvia::modules::system
