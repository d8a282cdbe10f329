/*
 * Carries out the save and delete steps of a company and the opening or cancelling of its business
 * areas. A save checks the required fields and the uniqueness of names and codes, then, before an
 * edit is posted, has the server check each opening column being written; cost settings follow
 * once the row is posted. SaveColumns narrows a save to a few columns by swapping the master's
 * field list and m_changedColumns for its duration, and CancelOpening builds on it. The steps
 * share CheckKind, PendingCost, m_changedColumns and m_cancelling, so whoever sets one for a save
 * must set it back afterwards.
 */
#include "modules/organisation/companies/TTAF022Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::organisation {

namespace {

// The opening-date columns of the areas, in area order.
const char* const OpeningColumns[] = {"StartAccountDt",       "MoneyStartAccountDt",   "CAStartAccountDt",
                                      "TotalStartAccountDt",  "PayoutStartAccountDt", "ProduceStartAccountDt",
                                      "BankrollStartAccountDt"};

// The match ignores case but not blanks, so callers trim the name first.
bool isOpeningColumn(const QString& column)
{
    for (const char* c : OpeningColumns)
        if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

TTAF022Rule::TTAF022Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, nullptr, list)
{
}

// Gives empty text alike for no master, an unknown field, a null and a blank value, so callers
// cannot tell these apart.
QString TTAF022Rule::masterText(const char* field) const
{
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    const TField* f = master && master->DataSet ? master->DataSet->FindField(QString::fromLatin1(field)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TTAF022Rule::AppendSave()
{
    checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("ComNm,ComCode,ChsCode"));
    TDescribedRule::AppendSave();
}

void TTAF022Rule::EditSave()
{
    checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("ComNm,ComCode,ChsCode"));
    TDescribedRule::EditSave();
}

void TTAF022Rule::BeforeSave()
{
    // A delete skips the checks, since the row's codes and name are on their way out.
    if (SaveMode != SaveModes::Delete) CheckUniqueFields(QStringLiteral("ComCode,ChsCode"));
    TDescribedRule::BeforeSave();
    if (SaveMode != SaveModes::Delete) {
        // A modify passes the company's own number so that its unchanged name does not count as a
        // duplicate of itself; a new company passes none.
        checks::CheckUnitNameUnique(masterText("ComNm"), SaveMode == SaveModes::Modify ? masterText("ComNo") : QString(), 1, 0,
                                    Connection());
        // Tested only while a form saves opening dates. RequiredDateFields may still hold columns
        // of an earlier save, which is why saves of other columns clear CheckKind first.
        if (CheckKind == u"StartAccount" && !RequiredDateFields.isEmpty())
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, RequiredDateFields);
    }
}

void TTAF022Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // The server asks again, inside this save, whether each changed area may change.
    // The opening columns a save writes are the ones it changes: the date forms write their own only.
    QStringList areas;
    // A save through SaveColumns names its columns; any other edit falls back to the whole field
    // list. Saving "Taxrate" alone gives no areas and no server call, while a field list holding
    // all seven opening columns has all seven checked.
    const QString written = m_changedColumns.isEmpty() ? GetDatasetInfo(DatasetKind::Master)->FieldList : m_changedColumns;
    for (const QString& c : written.split(u',', Qt::SkipEmptyParts))
        if (isOpeningColumn(c.trimmed())) areas << c.trimmed();
    if (!areas.isEmpty())
        bills::callProcedure(*Connection(), QStringLiteral("CheckCompanyOpening;1"),
                             {{QStringLiteral("@ComNo"), Variant(masterText("ComNo"))},
                              {QStringLiteral("@Areas"), Variant(areas.join(u','))},
                              {QStringLiteral("@Cancel"), Variant(m_cancelling ? 1 : 0)}});
}

void TTAF022Rule::writeCostSettings(const QString& comNo)
{
    if (!PendingCost) return;
    // Drawn before: the counter answers at once, the rows go with the save.
    Variant id;
    TBillNumber(Connection(), QStringLiteral("TBC047"), 1).GetSaveBillNo(1, id);
    // The depot and adjustment marks count only for the method YDJQ. With any other method both
    // are written as false, whatever the form passed, so callers need not clear them.
    const bool moving = PendingCost->means.trimmed().compare(QLatin1String("YDJQ"), Qt::CaseInsensitive) == 0;
    // Delete and insert together leave the company one row of settings, whether or not it had any
    // before.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC047 WHERE ComNo = :Com"), {{QStringLiteral("Com"), Variant(comNo)}});
    bills::execute(*Connection(),
                   QStringLiteral("INSERT INTO TBC047 (ID, ComNo, CostCalcMeans, DepotCalcMark, AdjCostCalcMark) "
                                  "VALUES (:Id, :Com, :Means, :Depot, :Adj)"),
                   {{QStringLiteral("Id"), id},
                    {QStringLiteral("Com"), Variant(comNo)},
                    {QStringLiteral("Means"), Variant(PendingCost->means)},
                    {QStringLiteral("Depot"), Variant(moving && PendingCost->depotCalc)},
                    {QStringLiteral("Adj"), Variant(moving && PendingCost->adjCostCalc)}});
}

void TTAF022Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    // Runs after the base step, taking the company number from the posted master row.
    writeCostSettings(masterText("ComNo"));
}

void TTAF022Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    const QString comNo = masterText("ComNo");
    // Written before the test below, so that a save which also clears the business date ends
    // without cost settings: the delete comes last and wins.
    writeCostSettings(comNo);
    // Without a business opening date there is nothing to cost.
    const QString written = m_changedColumns.isEmpty() ? GetDatasetInfo(DatasetKind::Master)->FieldList : m_changedColumns;
    // Both conditions are needed. A tax rate save on a company without a business date does not
    // write StartAccountDt and so leaves TBC047 alone; only a save that writes the column and
    // finds it empty removes the row.
    if (written.split(u',').contains(QStringLiteral("StartAccountDt"), Qt::CaseInsensitive) && masterText("StartAccountDt").isEmpty())
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC047 WHERE ComNo = :Com"), {{QStringLiteral("Com"), Variant(comNo)}});
}

void TTAF022Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString comNo = masterText("ComNo");
    // Comes ahead of the two deletes, so an error raised here ends the method while the outside
    // mappings and cost settings still stand.
    bills::callProcedure(*Connection(), QStringLiteral("PrepareCompanyDelete;1"), {{QStringLiteral("@ComNo"), Variant(comNo)}});
    DeleteOutsideNoMapping(QStringLiteral("TAF022"), comNo, true, Connection());
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC047 WHERE ComNo = :Com"), {{QStringLiteral("Com"), Variant(comNo)}});
}

// Narrows FieldList for one modify and records the same columns for BeforeEditPost and
// AfterEditPost. The master row must already be posted with the new values.
void TTAF022Rule::SaveColumns(const QString& columns)
{
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    const QString written = master->FieldList;
    master->FieldList = columns;
    m_changedColumns = columns;
    // Needed on both ways out: a field list left narrowed would make later full saves write only
    // these columns.
    const auto restore = [&] {
        master->FieldList = written;
        m_changedColumns.clear();
    };
    try {
        SaveBill(SaveModes::Modify);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

bool TTAF022Rule::CancelOpening(const QString& dateColumn, const QString& subject)
{
    TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    TDataSet& row = *master->DataSet;
    const QString comNm = subject.isEmpty() ? masterText("ComNm") : subject;
    // Only the refusal "assets" is answered here. The other reasons are left to the caller's own
    // check and to the server's check inside the save.
    if (OpeningRefusal(masterText("ComNo"), dateColumn, true) == u"assets") {
        MessageBox(QStringLiteral("该公司已存在资产登记数据,不能取消开账！"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A date that is already empty leaves nothing to cancel, so the operator gets a message and no
    // save is started.
    if (row.FieldByName(dateColumn).IsNull()) {
        MessageBox(GetPhrase(7570).replace(QLatin1String("%s"), comNm), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Cancel is the default button, so pressing Enter by habit does not clear a date.
    if (MessageBox(GetPhrase(2116).replace(QLatin1String("%s"), comNm), GetPhrase(7008),
                   MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return false;
    // The row is changed before the save. If the save throws, the date stays cleared in the
    // dataset and the caller has to reload the row.
    row.Edit();
    row.FieldByName(dateColumn).SetValue(Variant::null());
    row.Post();
    // A cancel clears the date the date forms otherwise require.
    const QString checkKind = CheckKind;
    CheckKind.clear();
    // Tells BeforeEditPost to send @Cancel as 1, so the server judges a clearing and not a new
    // date.
    m_cancelling = true;
    const auto restore = [&] {
        m_cancelling = false;
        CheckKind = checkKind;
    };
    try {
        SaveColumns(dateColumn);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

QString TTAF022Rule::OpeningRefusal(const QString& comNo, const QString& mode, bool cancelling)
{
    auto proc = bills::callProcedure(*Connection(), QStringLiteral("RAF022_OpeningRefusal;1"),
                                     {{QStringLiteral("@ComNo"), Variant(comNo)}, {QStringLiteral("@Area"), Variant(mode)},
                                      {QStringLiteral("@Cancel"), Variant(cancelling ? 1 : 0)}});
    // The procedure answers through its output parameter; a null there becomes empty text, which
    // callers read as permission.
    return proc->Parameters().ParamByName(QStringLiteral("@Refusal")).Value.toStringOr(QString());
}

bool TTAF022Rule::HasAnyOpeningDate(const QString& comNo)
{
    QStringList filled;
    // Joins one test per opening column with OR: StartAccountDt IS NOT NULL OR MoneyStartAccountDt
    // IS NOT NULL, and so on. A single filled date is enough for a row to come back.
    for (const char* c : OpeningColumns) filled << QLatin1String(c) + QStringLiteral(" IS NOT NULL");
    auto rows = bills::openRows(*Connection(),
                                QStringLiteral("SELECT 1 AS Found FROM TAF022 WHERE ComNo = :Com AND (%1)").arg(filled.join(QStringLiteral(" OR "))),
                                {{QStringLiteral("Com"), Variant(comNo)}});
    return !rows->IsEmpty();
}

} // namespace orvia::modules::organisation
