/*
 * Guards and completes an opening stock bill while it is saved, deleted or audited. A save first
 * checks the master and lines in memory, stamps the bill kind on them, and then hands over to the
 * purchase bill base class. The overrides around posting and deleting add a stored procedure
 * check, told by a mode word which stage it is at, and write the products' storage places. The
 * audit switch works apart from saving, inside its own operation scope. The two free functions at
 * the end tell whether a company's opening month can still change.
 */
#include "modules/stock-receipts/opening/TTBC023InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/DetailStock.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TCheckFields.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <set>

namespace orvia::modules::stock_receipts {

namespace {

constexpr int AuditHandle = 2840;
constexpr int CancelAuditHandle = 2841;

// A missing field, a null and a blank value all come back as an empty string, so callers need only
// one test.
QString trimmed(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A missing or null mark counts as unaudited; any value other than 0 counts as audited.
bool audited(const TDataSet& rows)
{
    const TField* f = rows.FindField(QStringLiteral("AuditMark"));
    return f && !f->IsNull() && f->AsInteger() != 0;
}

} // namespace

const QString& TTBC023InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC023");
    return kind;
}

TTBC023InputRule::TTBC023InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBC023InputRule::CheckRequiredOpeningFields()
{
    TCheckFields check(&Master(), QString(), &Lines(), Connection());
    check.RequiredMasterFields = QStringLiteral("ComNo,DepotNo");
    // The storage place is demanded only while function switch 73 is in use; product, quantity and
    // cost are demanded either way.
    check.RequiredDetailFields = IsFunctionInUse(QStringLiteral("73"), Connection())
                                     ? QStringLiteral("PrdWithinNo,SepDepotStNum,DepositaryNo,SepDepotStCost")
                                     : QStringLiteral("PrdWithinNo,SepDepotStNum,SepDepotStCost");
    check.TaxRateField.clear();
    check.WriteMode = SaveMode;
    check.Check();
}

// Gives an empty name for an unknown product, so the message that uses it still appears.
QString TTBC023InputRule::GetProductName(const QString& product) const
{
    auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = :Prd"),
                                {{QStringLiteral("Prd"), product}});
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
}

// A product stands once in a bill, whatever its place.
void TTBC023InputRule::CheckRepeatedProducts()
{
    TDataSet rows;
    rows.Clone(Lines());
    std::set<QString> met;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString product = trimmed(rows, "PrdWithinNo");
        if (product.isEmpty()) continue;
        // The insert fails on the second meeting: with lines A, B, A the third one throws. The
        // comparison is exact apart from surrounding blanks, so codes differing in case count as
        // two products.
        if (!met.insert(product).second)
            throw Exception(QStringLiteral("在记录中多次出现商品“%1 ”，请检查数据！").arg(GetProductName(product)));
    }
}

// One opening quantity per company, depot and product over all bills: a new
// or changed row may not name a product another bill holds there.
void TTBC023InputRule::CheckExistingOpeningStock()
{
    // The query fetches what other bills hold for this company and depot once, and the lines are
    // then looked up in that result. A bill without a number yet is compared as \x01 instead of a
    // blank.
    const QString company = trimmed(Master(), "ComNo"), depot = trimmed(Master(), "DepotNo"), no = trimmed(Master(), "BlNo");
    // The bill's own stored rows are no other bill's.
    auto held = bills::openRows(*Connection(),
                                QStringLiteral("SELECT PrdWithinNo, PrdNm FROM vbc023_01 WHERE ComNo = :Com AND DepotNo = :Depot "
                                               "AND COALESCE(BlNo, '') <> :No"),
                                {{QStringLiteral("Com"), company}, {QStringLiteral("Depot"), depot}, {QStringLiteral("No"), no.isEmpty() ? QStringLiteral("\x01") : no}});
    TDataSet rows;
    rows.Clone(Lines());
    int record = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        ++record;
        const RowStatus status = rows.RecordStatus();
        // When editing, an untouched line is passed over. When appending, every line is checked
        // whatever its row status.
        if (status != RowStatus::New && status != RowStatus::Modified && SaveMode != SaveModes::Append) continue;
        const QString product = trimmed(rows, "PrdWithinNo");
        if (product.isEmpty() || !held->Locate(QStringLiteral("PrdWithinNo"), Variant(product))) continue;
        throw Exception(QStringLiteral("第‘%1 ’行：该公司、仓库的‘%2 %3’商品已经存在！！！")
                            .arg(record)
                            .arg(product, held->FieldByName(QStringLiteral("PrdNm")).AsString().trimmed()));
    }
}

// The order matters. Company, depot and products must be filled before the later checks can use
// them, since those skip blank products. Stamping comes last because it edits and posts lines,
// which can alter the row status CheckExistingOpeningStock reads, and because a failed check then
// leaves the kind fields untouched.
void TTBC023InputRule::checkRows()
{
    CheckRequiredOpeningFields();
    CheckRepeatedProducts();
    CheckExistingOpeningStock();
    stampKind();
}

// The master is posted each time, from whatever edit state it was in. A line is rewritten only if
// its kind differs, so lines already stamped are not marked as changed for nothing. The walk moves
// the cursor of the lines themselves and leaves it at the end.
void TTBC023InputRule::stampKind()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    master.Post();
    TADODataSet& lines = Lines();
    for (lines.First(); !lines.Eof(); lines.Next())
        if (trimmed(lines, "BlKindNo") != Kind()) {
            lines.Edit();
            lines.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
            lines.Post();
        }
}

void TTBC023InputRule::AppendSave()
{
    checkRows();
    TPurchaseBillRule::AppendSave();
}

void TTBC023InputRule::EditSave()
{
    if (Master().State() == dsBrowse && !Master().IsEmpty()) Master().Edit();
    checkRows();
    TPurchaseBillRule::EditSave();
}

// The mode is MODIFY before an edit is posted, SAVE after either kind of post, and DELETE before a
// bill is removed.
void TTBC023InputRule::queueCheck(const QString& mode)
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckOpeningStock;1"),
                         {{QStringLiteral("@BlNo"), trimmed(Master(), "BlNo")}, {QStringLiteral("@Mode"), mode}});
}

// Takes company and depot from the master, and product and place from the lines; both the append
// and the edit path run it before posting.
void TTBC023InputRule::saveProductPlaces()
{
    checks::SaveProductDepositary(trimmed(Master(), "ComNo"), trimmed(Master(), "DepotNo"), QStringLiteral("DepositaryNo"),
                                  QStringLiteral("PrdWithinNo"), Lines(), Connection());
}

void TTBC023InputRule::BeforeAppendPost()
{
    TPurchaseBillRule::BeforeAppendPost();
    saveProductPlaces();
}

void TTBC023InputRule::BeforeEditPost()
{
    // The bill as stored: neither audited nor of a closed opening month.
    queueCheck(QStringLiteral("MODIFY"));
    TPurchaseBillRule::BeforeEditPost();
    saveProductPlaces();
}

// A new bill gets its procedure check only here, after the base class step; unlike an edit, it has
// no check beforehand.
void TTBC023InputRule::AfterAppendPost()
{
    TPurchaseBillRule::AfterAppendPost();
    queueCheck(QStringLiteral("SAVE"));
}

void TTBC023InputRule::AfterEditPost()
{
    TPurchaseBillRule::AfterEditPost();
    queueCheck(QStringLiteral("SAVE"));
}

// The check comes first, so an exception from it stops the deletion before the TBC025 rows are
// touched. Those rows are matched by kind as well as number.
void TTBC023InputRule::BeforeDeleteBill()
{
    queueCheck(QStringLiteral("DELETE"));
    TPurchaseBillRule::BeforeDeleteBill();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No"),
                   {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

// The caller may pass the audit state it last saw, which then decides the direction; otherwise the
// master's mark does. The procedure receives the state before the switch: an unaudited bill sends
// 0 and is logged as "审核", an audited one sends 1 and is logged as "取消审核". The commit comes last,
// so an exception from the procedure or the log leaves the scope uncommitted. Without a master
// record nothing happens.
void TTBC023InputRule::ToggleOpeningStockAudit(std::optional<bool> seenAudited)
{
    const TDatasetInfo* info = GetDatasetInfo(DatasetKind::Master);
    if (!info || !info->DataSet || info->DataSet->IsEmpty()) return;
    const QString no = trimmed(Master(), "BlNo");
    const bool wasAudited = seenAudited.value_or(audited(Master()));
    TOperationScope scope(*Connection(), TOperation::OfBill(Kind(), wasAudited ? CancelAuditHandle : AuditHandle, {no}));
    bills::callProcedure(*Connection(), QStringLiteral("OpeningStockAudit;1"),
                         {{QStringLiteral("@BlNo"), no}, {QStringLiteral("@AuditMark"), wasAudited ? 1 : 0}});
    WriteOperationLog(Kind(), no, wasAudited ? QStringLiteral("取消审核") : QStringLiteral("审核"), QString());
    scope.commit();
}

// The opening month is the one containing the company's start date: a start on 2024-03-15 looks
// for a closed entry with year 2024 and month 3, and a single match makes the result false. A
// company that is not found, or has no start date, counts as open.
bool IsOpeningMonthOpen(const QString& company, TADOConnection& connection)
{
    auto start = bills::openRows(connection, QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = :Com"),
                                 {{QStringLiteral("Com"), company}});
    if (start->IsEmpty() || start->Fields(0).IsNull()) return true;
    const QDate day = start->Fields(0).AsDateTime().date();
    auto closed = bills::openRows(connection,
                                  QStringLiteral("SELECT COUNT(*) FROM TCC004 WHERE OperationCheckoutState = 1 AND ComNo = :Com "
                                                 "AND YearFen = :Year AND MonthFen = :Month"),
                                  {{QStringLiteral("Com"), company}, {QStringLiteral("Year"), day.year()}, {QStringLiteral("Month"), day.month()}});
    return closed->Fields(0).AsInteger() == 0;
}

// Reads the company from the record the dataset currently stands on.
bool IsOpeningMonthOpen(const TDataSet& rows, TADOConnection& connection)
{
    return IsOpeningMonthOpen(trimmed(rows, "ComNo"), connection);
}

} // namespace orvia::modules::stock_receipts
