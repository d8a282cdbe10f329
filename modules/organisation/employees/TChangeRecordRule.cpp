/*
 * Keeps each employee's chain of dated records consistent in one of two tables, the differences
 * between the tables being held in a TChangeRecordKind. A save is checked in BeforeSave; for an
 * added record BeforeAppendPost also closes what was in use. CurrentID and CloseDate have to be
 * set before the save, as the closing step reads them. CancelLastChange works the other way round,
 * directly on the table and without the master dataset.
 */
#include "modules/organisation/employees/TChangeRecordRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

const TChangeRecordKind& CompanyRecords()
{
    // Static because TChangeRecordRule keeps just a reference to its kind, which has to outlive
    // every rule built on it.
    static const TChangeRecordKind kind{"TAF182", "Start1State", "EmpNo,ComNo,Start1Dt", "Start1Dt DESC, ID DESC", true, false};
    return kind;
}

const TChangeRecordKind& DeptRecords()
{
    static const TChangeRecordKind kind{"TAF183", "StopUseState", "EmpNo,DeptNo,Start1Dt", "ID DESC", false, true};
    return kind;
}

TChangeRecordRule::TChangeRecordRule(const TChangeRecordKind& kind, TADOConnection& connection,
                                     const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_kind(kind)
{
}

void TChangeRecordRule::BeforeSave()
{
    TDataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // Deleting a department record skips these checks, deleting a company record does not
    // (requiredOnDelete).
    if (SaveMode != SaveModes::Delete || m_kind.requiredOnDelete) {
        checks::CheckRequiredFields(row, QString::fromLatin1(m_kind.required));
        const TField& start = row.FieldByName(QStringLiteral("Start1Dt"));
        const TField& stop = row.FieldByName(QStringLiteral("StopUseDt"));
        // Equal days pass, and an open record with no stop date is not compared.
        if (!stop.IsNull() && !start.IsNull() && start.AsDateTime().serial() > stop.AsDateTime().serial())
            throw EDatabaseError(QStringLiteral("停用日期不能小于启用日期！"));
    }
    TDescribedRule::BeforeSave();
}

void TChangeRecordRule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    // Company records close nothing unless the form handed over both values; department records go
    // on and take the day from the row itself.
    if (!m_kind.closesWithoutCurrent && (CurrentID.isEmpty() || CloseDate.isEmpty())) return;
    TDataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const QString day = !CloseDate.isEmpty() ? CloseDate
                                             : row.FieldByName(QStringLiteral("Start1Dt")).AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    // The filter goes by employee and state, not by CurrentID, so every record of his still in use
    // gets the same stop date.
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE %1 SET %2 = 0, StopUseDt = :Day WHERE EmpNo = :Emp AND %2 = 1")
                       .arg(QLatin1String(m_kind.table), QLatin1String(m_kind.useField)),
                   {{QStringLiteral("Day"), Variant(day)},
                    {QStringLiteral("Emp"), Variant(row.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed())}});
}

bool TChangeRecordRule::CancelLastChange(const QString& empNo)
{
    TADOConnection& c = *Connection();
    const QString table = QString::fromLatin1(m_kind.table), use = QString::fromLatin1(m_kind.useField);
    auto rows = bills::openRows(c, QStringLiteral("SELECT ID FROM %1 WHERE EmpNo = :Emp ORDER BY %2").arg(table, QLatin1String(m_kind.cancelOrder)),
                                {{QStringLiteral("Emp"), Variant(empNo)}});
    if (rows->RecordCount() < 2) return false;
    // cancelOrder sorts descending, so the first row is the one to delete and the second the one
    // to reopen. Company records go by start date and then ID, department records by ID alone.
    const Variant newest = rows->Fields(0).Value();
    rows->Next();
    const Variant previous = rows->Fields(0).Value();
    TOperationScope tx(c, TOperation::OfObject(ObjectNo.toIntOr(0), 204));
    bills::execute(c, QStringLiteral("DELETE FROM %1 WHERE ID = :Id").arg(table), {{QStringLiteral("Id"), newest}});
    bills::execute(c, QStringLiteral("UPDATE %1 SET %2 = 1, StopUseDt = NULL WHERE ID = :Id").arg(table, use),
                   {{QStringLiteral("Id"), previous}});
    tx.commit();
    return true;
}

} // namespace orvia::modules::organisation
