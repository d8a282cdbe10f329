/*
 * Guards the save of an opening stock entry and keeps the company's product total in step with it.
 * BeforeSave checks the required values, derives the date, refuses duplicates and posts the
 * record, in that order because each step relies on the one before. The post hooks then call
 * summary with "OUT" for what leaves a total and "IN" for what enters one. An edit therefore makes
 * two calls around the write, an append one after it and a delete one before it.
 */
#include "modules/stock-receipts/opening/TTBC019InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

namespace {

// Gives an empty string for a missing or null field, so keys can be compared and bound without a
// null check.
QString trimmed(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

const QString& TTBC019InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC019");
    return kind;
}

TTBC019InputRule::TTBC019InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

// The day before the company's opening date: set with the first save, and again only for another company.
void TTBC019InputRule::setDate()
{
    TADODataSet& entry = Master();
    const QString company = trimmed(entry, "ComNo");
    // A changed entry keeps its date as long as the stored company equals the one on screen, even
    // if the company's opening date has moved since. A new entry, an entry without a date or a new
    // company goes on to the lookup.
    if (SaveMode == SaveModes::Modify && !entry.FieldByName(QStringLiteral("Dt")).IsNull()) {
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT ComNo FROM TBC019 WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), entry.FieldByName(QStringLiteral("ID")).Value()}});
        if (!stored->IsEmpty() && stored->Fields(0).AsString().trimmed() == company) return;
    }
    auto start = bills::openRows(*Connection(), QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                 {{QStringLiteral("Com"), company}});
    // Without an opening date there is nothing to count back from, so the save stops here with an
    // exception.
    if (start->IsEmpty() || start->Fields(0).IsNull()) throw Exception(QStringLiteral("公司“%1”没有开账日期。").arg(company));
    // A field can be set only while the record is being edited; BeforeSave posts it afterwards.
    if (entry.State() == dsBrowse) entry.Edit();
    // The time of day is dropped before one day is taken off, so an opening on the first of a
    // month gives the last day of the month before.
    entry.FieldByName(QStringLiteral("Dt")).SetValue(Variant(DateTime::fromQDate(start->Fields(0).AsDateTime().date().addDays(-1))));
}

void TTBC019InputRule::checkRequired()
{
    TCheckFields check(&Master(), QString(), nullptr, Connection());
    check.RequiredMasterFields = QStringLiteral("ComNo,DepotNo,PrdWithinNo,SepDepotStNum");
    check.WriteMode = SaveMode;
    check.Check();
}

void TTBC019InputRule::CheckOpeningEntry()
{
    // Repeated here because this method is public and can be called without BeforeSave.
    checkRequired();
    TADODataSet& entry = Master();
    const TField& id = entry.FieldByName(QStringLiteral("ID"));
    // The stored record must not count as its own duplicate, hence the test on ID. A new entry has
    // no ID yet and passes -1, so it is compared with the stored rows of the same company, depot,
    // product and date.
    auto same = bills::openRows(*Connection(),
                                QStringLiteral("SELECT E.PrdWithinNo, P.PrdNm FROM TBC019 E LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = E.PrdWithinNo "
                                               "WHERE E.ComNo = :Com AND E.DepotNo = :Depot AND E.PrdWithinNo = :Prd AND E.Dt = :Dt "
                                               "AND E.ID <> :ID"),
                                {{QStringLiteral("Com"), trimmed(entry, "ComNo")},
                                 {QStringLiteral("Depot"), trimmed(entry, "DepotNo")},
                                 {QStringLiteral("Prd"), trimmed(entry, "PrdWithinNo")},
                                 {QStringLiteral("Dt"), entry.FieldByName(QStringLiteral("Dt")).Value()},
                                 {QStringLiteral("ID"), id.IsNull() ? Variant(-1) : id.Value()}});
    if (!same->IsEmpty())
        throw Exception(QStringLiteral("第‘1 ’行：该公司、仓库的‘%1 %2’商品已经存在！！！")
                            .arg(same->Fields(0).AsString().trimmed(), same->Fields(1).AsString().trimmed()));
}

void TTBC019InputRule::BeforeSave()
{
    TPurchaseBillRule::BeforeSave();
    // A delete needs no complete values and no date, so it skips the checks.
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& entry = Master();
    // Put into edit state so that setDate can write; the Post at the end closes it again.
    if (entry.State() == dsBrowse && !entry.IsEmpty()) entry.Edit();
    // The required values first: a company is needed for the date.
    checkRequired();
    // The duplicate check compares the date, so the date has to be set before it.
    setDate();
    CheckOpeningEntry();
    if (entry.State() != dsBrowse) entry.Post();
}

// A missing or null cost is sent as 0, and an unsaved entry as ID -1.
void TTBC019InputRule::summary(const QString& mode)
{
    TADODataSet& entry = Master();
    const TField* cost = entry.FindField(QStringLiteral("StCost"));
    bills::callProcedure(*Connection(), QStringLiteral("OpeningEntrySummary;1"),
                         {{QStringLiteral("@Mode"), mode},
                          {QStringLiteral("@ID"), entry.FieldByName(QStringLiteral("ID")).IsNull() ? Variant(-1)
                                                                                                   : entry.FieldByName(QStringLiteral("ID")).Value()},
                          {QStringLiteral("@ComNo"), trimmed(entry, "ComNo")},
                          {QStringLiteral("@DepotNo"), trimmed(entry, "DepotNo")},
                          {QStringLiteral("@PrdWithinNo"), trimmed(entry, "PrdWithinNo")},
                          {QStringLiteral("@Dt"), entry.FieldByName(QStringLiteral("Dt")).Value()},
                          {QStringLiteral("@Cost"), cost && !cost->IsNull() ? cost->Value() : Variant(0.0)}});
}

void TTBC019InputRule::BeforeEditPost()
{
    TPurchaseBillRule::BeforeEditPost();
    // Must run before the new values are written, while the server still holds the stored entry
    // that has to leave its total.
    summary(QStringLiteral("OUT"));
}

void TTBC019InputRule::AfterAppendPost()
{
    TPurchaseBillRule::AfterAppendPost();
    // The entry is stored by now, so there is something to add to the total.
    summary(QStringLiteral("IN"));
}

void TTBC019InputRule::AfterEditPost()
{
    TPurchaseBillRule::AfterEditPost();
    // Completes the pair begun in BeforeEditPost. If company or product changed, this half goes to
    // another total than the first.
    summary(QStringLiteral("IN"));
}

void TTBC019InputRule::BeforeDeleteBill()
{
    // Comes before the base step and the deletion, while the entry and its share of the cost can
    // still be found.
    summary(QStringLiteral("OUT"));
    TPurchaseBillRule::BeforeDeleteBill();
}

} // namespace orvia::modules::stock_receipts
