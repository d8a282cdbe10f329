#include "modules/organisation/departments/TTAF066Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

TTAF066Rule::TTAF066Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, nullptr, list)
{
}

bool TTAF066Rule::HasActiveEmployees(TADOConnection& connection, const QString& deptNo)
{
    if (deptNo.trimmed().isEmpty()) return false;
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT 1 AS Found FROM TAF183 INNER JOIN TAF074 ON TAF074.EmpNo = TAF183.EmpNo "
                                               "WHERE TAF183.DeptNo = :Dept AND TAF183.StopUseState = 1 AND TAF074.StopUseState = 1"),
                                {{QStringLiteral("Dept"), Variant(deptNo.trimmed())}});
    return !rows->IsEmpty();
}

QString TTAF066Rule::masterText(const char* field) const
{
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    if (!master || !master->DataSet) return {};
    const TField* f = master->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TTAF066Rule::BeforeSave()
{
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    checks::CheckRequiredFields(*master->DataSet, QStringLiteral("DeptNm,DeptCode"));
    if (SaveMode != SaveModes::Delete) {
        CheckUniqueFields(QStringLiteral("DeptNm,DeptCode"));
        // Checked here as well as on the form: a rule runs without it.
        if (HasActiveEmployees(*Connection(), masterText("UP"))) throw EDatabaseError(GetPhrase(2111));
    }
    TDescribedRule::BeforeSave();
}

void TTAF066Rule::rebuildPaths(const QString& deptNo)
{
    ExecUpdateTreePath(QStringLiteral("TAF066"), QStringLiteral("DeptNo"), Variant(deptNo), QStringLiteral("DeptNm"),
                       QStringLiteral("UP"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), Connection());
}

void TTAF066Rule::dropParentLinks(const QString& parentNo)
{
    // Only leaves carry class links: a department that gets a child loses them.
    if (parentNo.isEmpty()) return;
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF027 WHERE DeptNo = :Dept"),
                   {{QStringLiteral("Dept"), Variant(parentNo)}});
}

void TTAF066Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    rebuildPaths(masterText("DeptNo"));
    dropParentLinks(masterText("UP"));
}

void TTAF066Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    rebuildPaths(masterText("DeptNo"));
    // A parent chosen by editing is no leaf any more either.
    dropParentLinks(masterText("UP"));
}

void TTAF066Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString deptNo = masterText("DeptNo");
    // The server refuses inside the delete's batch while other records name it.
    bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAF066"))},
                          {QStringLiteral("@Key"), Variant(deptNo)}});
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF027 WHERE DeptNo = :Dept"),
                   {{QStringLiteral("Dept"), Variant(deptNo)}});
    DeleteOutsideNoMapping(QStringLiteral("TAF066"), deptNo, true, Connection());
}

void TTAF066Rule::MoveDeptNode(const QString& deptNo, const QString& newParentNo, int listSn)
{
    // Refused before anything is written, the order among siblings included.
    if (HasActiveEmployees(*Connection(), newParentNo)) throw EDatabaseError(GetPhrase(2112));
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    bills::execute(*Connection(), QStringLiteral("UPDATE TAF066 SET UP = :Parent, ListSn = :Sn WHERE DeptNo = :Dept"),
                   {{QStringLiteral("Parent"), newParentNo.isEmpty() ? Variant::null() : Variant(newParentNo)},
                    {QStringLiteral("Sn"), Variant(listSn)},
                    {QStringLiteral("Dept"), Variant(deptNo)}});
    // One call moves the department and the whole subtree below it.
    rebuildPaths(deptNo);
    dropParentLinks(newParentNo);
    tx.commit();
}

} // namespace orvia::modules::organisation
