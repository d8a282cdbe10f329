/*
 * Checks a centre before it is saved, removes its links before it is deleted, and sends link
 * changes to stored procedures. BeforeSave and BeforeDeleteBill extend the base rule's steps for
 * the centre's own record, while the form calls the link methods directly, apart from that save. A
 * refusal leaves as an exception, which stops the step.
 */
#include "modules/cash/dutycentre/TTCB026Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::cash {

namespace {

// A period is kept by month, as its first day: 17 May becomes 1 May. An invalid date gives null.
Variant month(const QDate& day) { return day.isValid() ? Variant(DateTime::fromDate(day.year(), day.month(), 1)) : Variant::null(); }

} // namespace

void TTCB026Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // A row already being inserted or edited keeps its state; only a browsing row has to be opened
    // for the trimming.
    if (row.State() == dsBrowse) row.Edit();
    for (const char* name : {"DutyCenterCode", "DutyCenterName"}) {
        TField& f = row.FieldByName(QString::fromLatin1(name));
        // Trimmed before the checks, so " A1 " is compared and stored as "A1".
        if (!f.IsNull()) f.SetValue(Variant(f.AsString().trimmed()));
    }
    row.Post();
    checks::CheckRequiredFields(row, QStringLiteral("DutyCenterCode,DutyCenterName"));
    const TField& id = row.FieldByName(QStringLiteral("ID"));
    for (const char* column : {"DutyCenterCode", "DutyCenterName"}) {
        const QString c = QString::fromLatin1(column);
        // The record's own row is left out, or saving it unchanged would fail as a duplicate. A
        // new record has no ID yet and uses -1, because comparing with null would match no row and
        // let duplicates through.
        auto other = bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TCB026 WHERE %1 = :Value AND ID <> :ID").arg(c),
                                     {{QStringLiteral("Value"), Variant(row.FieldByName(c).AsString())},
                                      {QStringLiteral("ID"), Variant(id.IsNull() ? int64_t(-1) : int64_t(id.AsInteger()))}});
        if (!other->IsEmpty()) throw Exception(row.FieldByName(c).DisplayLabel() + QStringLiteral("字段值不允许重复！"));
    }
}

void TTCB026Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString centre = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("DutyCenterNo")).AsString().trimmed();
    if (centre.isEmpty()) return;
    // Comes before the links are removed: if this call throws, the centre keeps its companies and
    // departments.
    bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCB026"))}, {QStringLiteral("@Key"), Variant(centre)}});
    for (const char* links : {"TCB027", "TCB032"})
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE DutyCenterNo = :Centre").arg(QLatin1String(links)),
                       {{QStringLiteral("Centre"), Variant(centre)}});
}

// Adding and changing share one procedure. AddDeptLinks passes 0 as the link with the departments
// joined as "01,02"; ChangeDeptLink passes the link's ID with an empty list.
void TTCB026Rule::saveDepts(int linkId, const QString& centre, const QStringList& depts, const QDate& start, const QDate& end)
{
    bills::callProcedure(*Connection(), QStringLiteral("SaveDutyCenterDepts;1"),
                         {{QStringLiteral("@ID"), Variant(linkId)},
                          {QStringLiteral("@DutyCenterNo"), Variant(centre)},
                          {QStringLiteral("@DeptNos"), Variant(depts.join(u','))},
                          {QStringLiteral("@StartYearMonth"), month(start)},
                          {QStringLiteral("@EndYearMonth"), month(end)}});
}

void TTCB026Rule::AddDeptLinks(const QString& centre, const QStringList& depts, const QDate& start, const QDate& end)
{
    // With no department chosen the server is not called.
    if (depts.isEmpty()) return;
    saveDepts(0, centre, depts, start, end);
}

void TTCB026Rule::ChangeDeptLink(int linkId, const QString& centre, const QDate& start, const QDate& end)
{
    saveDepts(linkId, centre, {}, start, end);
}

void TTCB026Rule::DeleteDeptLink(int linkId)
{
    bills::callProcedure(*Connection(), QStringLiteral("DeleteDutyCenterDept;1"), {{QStringLiteral("@ID"), Variant(linkId)}});
}

// Sends the full new set of companies, not the differences, so the caller must include those that
// are to stay.
void TTCB026Rule::SetComLinks(const QString& centre, const QStringList& companies)
{
    bills::callProcedure(*Connection(), QStringLiteral("SaveDutyCenterComs;1"),
                         {{QStringLiteral("@DutyCenterNo"), Variant(centre)}, {QStringLiteral("@ComNos"), Variant(companies.join(u','))}});
}

} // namespace orvia::modules::cash
