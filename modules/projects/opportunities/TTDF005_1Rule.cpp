/*
 * Hooks a save or delete runs through for an opportunity. BeforeSave works on the open datasets
 * alone: it checks required fields and brings row amounts up to date. The append hook then stamps
 * the new number on the product rows and inserts the first description and progress by SQL; the
 * edit and delete hooks ask the server's guard before going on. An edit also carries the customer
 * across two hooks in OldExteriorUnitNo, noted before the post and compared after it.
 */
#include "modules/projects/opportunities/TTDF005_1Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/db/Field.h"

namespace orvia::modules::projects {

namespace {

// Blank or whitespace-only text becomes NULL and the rest is trimmed, so " 02 " is stored as "02".
Variant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? Variant::null() : Variant(s.trimmed()); }

} // namespace

const QString& TTDF005_1Rule::Kind()
{
    static const QString kind = QStringLiteral("TDF005_1");
    return kind;
}

TTDF005_1Rule::TTDF005_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                             TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

TADODataSet& TTDF005_1Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
TADODataSet& TTDF005_1Rule::products() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

// A missing field and a NULL one both read as empty text, so callers can't tell them apart.
QString TTDF005_1Rule::masterText(const char* name) const
{
    const TField* f = master().FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Queued in the save's batch, after its operation opens: the opportunity as stored then decides.
void TTDF005_1Rule::guard(int action)
{
    bills::callProcedure(*Connection(), QStringLiteral("OpportunityGuard;1"),
                         {{QStringLiteral("@ProjNo"), Variant(masterText("ProjNo"))}, {QStringLiteral("@Action"), Variant(action)}});
}

void TTDF005_1Rule::BeforeSave()
{
    // A delete skips these checks, so an incomplete record can still be removed.
    if (SaveMode != SaveModes::Delete) {
        checks::CheckRequiredFields(master(), QStringLiteral("PutInDt,RegManNo"));
        // Every row, not only the one the grid stands on; a refused row is left current.
        TADODataSet& rows = products();
        if (rows.Active() && !rows.IsEmpty()) {
            const TBookmark at = rows.GetBookmark();
            for (rows.First(); !rows.Eof(); rows.Next()) {
                checks::CheckRequiredFields(rows, QStringLiteral("MeasUnitNo,Num,Price"));
                // The amount is the quantity times the price, to the cent of the money column.
                const Currency sum = Currency::fromDouble(rows.FieldByName(QStringLiteral("Num")).AsFloat()) *
                                     rows.FieldByName(QStringLiteral("Price")).AsCurrency();
                // Only a missing or differing amount is written, so rows already right are not put
                // into edit. With Num 3 and Price 2.50, a stored 7.00 becomes 7.50, while 7.50 is
                // left alone.
                if (rows.FieldByName(QStringLiteral("SUM")).IsNull() || rows.FieldByName(QStringLiteral("SUM")).AsCurrency() != sum) {
                    rows.Edit();
                    rows.FieldByName(QStringLiteral("SUM")).SetValue(Variant(sum));
                    rows.Post();
                }
            }
            rows.GotoBookmark(at);
        }
    }
    TDescribedRule::BeforeSave();
}

// The number is read after the base hook has run, because the product rows, description and
// progress are all keyed by it.
void TTDF005_1Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    const QString no = masterText("ProjNo");
    // One reading of the server clock, cut to its date, dates all the rows, so a save around
    // midnight can't give them different days.
    const DateTime now = GetServerDateTime(Connection());
    const Variant today(DateTime::fromQDate(now.date()));
    const Variant me = textOrNull(OperatorNo);
    TADODataSet& rows = products();
    if (rows.Active() && !rows.IsEmpty()) {
        SetFieldValueAll(rows, QStringLiteral("SaleProjNo"), Variant(no));
        SetFieldValueAll(rows, QStringLiteral("RegTime"), today);
        // A cycle below 1 counts as the first: 0 is stored as 1, 3 stays 3.
        SetFieldValueAll(rows, QStringLiteral("CycNo"), Variant(CycNo < 1 ? 1 : CycNo));
        SetFieldValueAll(rows, QStringLiteral("RegManNo"), me);
    }
    const bills::SqlArgs record{{QStringLiteral("No"), Variant(no)}, {QStringLiteral("Day"), today}, {QStringLiteral("Me"), me}};
    if (const QString text = FirstDescrText.trimmed(); !text.isEmpty()) {
        bills::SqlArgs args = record;
        args.push_back({QStringLiteral("Text"), Variant(text)});
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TBB014 (SaleProjNo, ListSn, RowMark, RegDt, RegManNo, DescrText, AuditState) "
                                      "VALUES (:No, 1, 1, :Day, :Me, :Text, 0)"),
                       args);
    }
    // One chosen grade is enough for a progress row; the grades left empty go in as NULL.
    if (!FirstProgress.empty()) {
        const TField* submitted = master().FindField(QStringLiteral("PutInDt"));
        bills::SqlArgs args = record;
        args.push_back({QStringLiteral("Proj"), textOrNull(FirstProgress.ProjRateNo)});
        args.push_back({QStringLiteral("Sale"), textOrNull(FirstProgress.SaleRateNo)});
        args.push_back({QStringLiteral("Hold"), textOrNull(FirstProgress.HoldRateNo)});
        // RegDt is the server's day, but OperationDt follows the submission: submitted on Monday
        // and saved on Wednesday, the row is registered Wednesday and dated Monday. Without a
        // submission day both are today.
        args.push_back({QStringLiteral("Dt"), submitted && !submitted->IsNull() ? Variant(submitted->AsDateTime()) : today});
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TBB013 (SaleProjNo, ListSn, RowMark, RegDt, ProjRateNo, SaleRateNo, HoldRateNo, RegManNo, "
                                      "OperationDt, AuditState) VALUES (:No, 1, 1, :Day, :Proj, :Sale, :Hold, :Me, :Dt, 0)"),
                       args);
    }
}

void TTDF005_1Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    guard(0);
    // The old customer comes from the list, since the master already holds the edited value.
    if (const TDatasetInfo* list = GetDatasetInfo(DatasetKind::List); list && list->DataSet && list->DataSet->Active() && !list->DataSet->IsEmpty())
        if (const TField* unit = list->DataSet->FindField(QStringLiteral("ExteriorUnitNo"))) OldExteriorUnitNo = unit->AsString().trimmed();
}

void TTDF005_1Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    const QString unit = masterText("ExteriorUnitNo");
    // An unchanged customer leaves the work records untouched; a cleared one is passed on to them
    // as NULL.
    if (unit == OldExteriorUnitNo) return;
    // Only the customer moves: the rest of a work record stays as its own editors left it.
    bills::execute(*Connection(), QStringLiteral("UPDATE TDF006 SET ExteriorUnitNo = :Unit WHERE ProjNo = :No"),
                   {{QStringLiteral("Unit"), textOrNull(unit)}, {QStringLiteral("No"), Variant(masterText("ProjNo"))}});
}

void TTDF005_1Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    // The guard goes ahead of the child deletes, so a closed opportunity is refused before its
    // rows are touched.
    guard(1);
    const bills::SqlArgs record{{QStringLiteral("No"), Variant(masterText("ProjNo"))}};
    // Each entry pairs a table with its own key column, as some use ProjNo and others SaleProjNo;
    // the second gives "DELETE FROM TBB012 WHERE SaleProjNo = :No". The number itself is bound as
    // a parameter.
    for (const char* rows : {"TDF003 WHERE ProjNo", "TBB012 WHERE SaleProjNo", "TBB013 WHERE SaleProjNo", "TBB014 WHERE SaleProjNo",
                             "TDF006 WHERE ProjNo", "TDF007 WHERE SaleProjNo"})
        bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 = :No").arg(QLatin1String(rows)), record);
}

} // namespace orvia::modules::projects
