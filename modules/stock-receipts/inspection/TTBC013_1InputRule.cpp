/*
 * Tests whether chosen stock-ins may be inspected, completed or checked again, and carries those
 * steps out on the server. The tests split the quoted list with BillNumbersOf and let exists look
 * for a single offending bill; they only read. Saving, completing and rechecking go through
 * runOnServer, which calls one procedure inside an operation scope and tells the step by a mode of
 * 1, 2 or 3. The outcome is left in ResultMessage for the caller to read, except that incomplete
 * inspection rows are refused with an exception.
 */
#include "modules/stock-receipts/inspection/TTBC013_1InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/stock-receipts/common/SqlLists.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

namespace {

// Both the SET list and the parameters of the update in SaveCheckInfo are built from these names,
// so a name added here must be a column of TBC014 and also a field of the rows passed in.
const char* const SavedFields[] = {"ExaQualityEligibleNum", "ExaQualityDeptNo", "ExaQualityManNo", "ExaQualityTime",
                                   "ExaQualityExp", "ExaQualityRejectNum", "ExaQualityUnEligibleNum"};

// An absent field, a NULL and a text of spaces all come back empty, so callers need one test only.
QString blank(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

// Order is kept and repeats are dropped: "'A1', 'A2','A1'" gives A1 and A2. Unquoted numbers are
// taken too, and a list of commas and blanks gives an empty result, which the callers treat as a
// refusal or as nothing to do.
QStringList BillNumbersOf(const QString& billNoList)
{
    QStringList out;
    for (QString no : billNoList.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        // The length test keeps a lone apostrophe from counting as both the opening and the
        // closing quote.
        if (no.size() >= 2 && no.startsWith(u'\'') && no.endsWith(u'\'')) no = no.mid(1, no.size() - 2);
        if (!no.trimmed().isEmpty() && !out.contains(no.trimmed())) out << no.trimmed();
    }
    return out;
}

const QString& TTBC013_1InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC013_1");
    return kind;
}

TTBC013_1InputRule::TTBC013_1InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                       TADODataSet* detail, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

// The select becomes the derived table R, so it must deliver BlKindNo, BlNo and each column the
// condition names with the prefix R. The bill numbers travel as parameters; select and condition
// are put into the text as they are and must come from code.
bool TTBC013_1InputRule::exists(const QString& select, const QString& condition, const QStringList& bills)
{
    bills::SqlArgs args;
    const QString text = QStringLiteral("SELECT COUNT(*) FROM (%1) R WHERE R.BlKindNo = 'TBC013' AND R.BlNo IN (%2) AND %3")
                             .arg(select, ListParams(bills, args, QStringLiteral("B")), condition);
    auto rows = bills::openRows(*Connection(), text, args);
    return !rows->IsEmpty() && rows->Fields(0).AsInteger() > 0;
}

// The question is put the other way round: one bill that is not at 'END', or is already marked
// complete, refuses the whole selection. An empty selection is refused with the same message.
bool TTBC013_1InputRule::CanStartCheck(const QString& billNoList, QString& message)
{
    const QStringList bills = BillNumbersOf(billNoList);
    if (bills.isEmpty() || exists(QStringLiteral("SELECT BlKindNo, BlNo, BlProcStateNo, CheckupCompMark FROM TBC013"),
                                  QStringLiteral("(R.BlProcStateNo <> 'END' OR COALESCE(R.CheckupCompMark, 0) = 1)"), bills)) {
        message = QStringLiteral("不能进行入库检验\n\r存在未进行入库确认或已检验完成的单据!");
        return false;
    }
    return true;
}

bool TTBC013_1InputRule::CheckInspectionRows(TDataSet& rows)
{
    // A row still being edited is posted first, so the loop tests what the user last typed and the
    // bookmark is taken on a settled row.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    const TBookmark at = rows.GetBookmark();
    // Walking the rows would otherwise fire the scroll handler for each of them.
    auto quiet = rows.AfterScroll.suspend();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The cursor goes back to the row the user was on before the exception leaves, just as it
        // does after a successful pass.
        const auto refuse = [&](const char* what) {
            rows.GotoBookmark(at);
            throw EDatabaseError(QStringLiteral("不能保存\n\r%1").arg(QString::fromUtf8(what)));
        };
        if (rows.FieldByName(QStringLiteral("ExaQualityEligibleNum")).IsNull()) refuse("未填写合格数量。");
        if (blank(rows, "ExaQualityDeptNo").isEmpty()) refuse("未填写质检部门。");
        if (blank(rows, "ExaQualityManNo").isEmpty()) refuse("未填写质检人。");
        const TField& time = rows.FieldByName(QStringLiteral("ExaQualityTime"));
        // A date before 1900 counts as not filled in, so a zero date is refused like a NULL.
        if (time.IsNull() || time.AsDateTime().toQDateTime().date() < QDate(1900, 1, 1)) refuse("未填写质检日期。");
    }
    rows.GotoBookmark(at);
    return true;
}

// The optional step runs inside the scope and ahead of the procedure, so the procedure sees what
// that step wrote. If either throws, commit is not reached and the exception goes on to the
// caller, which turns it into ResultMessage.
void TTBC013_1InputRule::runOnServer(const QStringList& bills, int mode, int handle, const std::function<void()>& before)
{
    TOperationScope scope(*Connection(), TOperation::OfBill(Kind(), handle, bills));
    if (before) before();
    bills::callProcedure(*Connection(), QStringLiteral("StockInCheck;1"),
                         {{QStringLiteral("@BlNoList"), bills.join(u',')}, {QStringLiteral("@Mode"), mode}});
    scope.commit();
}

void TTBC013_1InputRule::SaveCheckInfo(TDataSet& rows)
{
    // This stands outside the try block: incomplete rows raise to the caller and leave
    // ResultMessage unchanged, while a failure on the server is caught below and reported there.
    CheckInspectionRows(rows);
    QStringList bills;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const QString no = blank(rows, "BlNo"); !no.isEmpty() && !bills.contains(no)) bills << no;
    try {
        // The rows as the inspector left them go with the server's check of them, all or nothing.
        runOnServer(bills, 1, InspectHandle, [&] {
            QStringList sets;
            for (const char* f : SavedFields) sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(f));
            // Each name serves as column and as parameter, for example "ExaQualityExp =
            // :ExaQualityExp". The fixed bill kind keeps an ID of another kind of bill from being
            // updated.
            const QString text = QStringLiteral("UPDATE TBC014 SET %1 WHERE ID = :ID AND BlKindNo = 'TBC013'").arg(sets.join(QStringLiteral(", ")));
            for (rows.First(); !rows.Eof(); rows.Next()) {
                bills::SqlArgs args;
                for (const char* f : SavedFields) args.emplace_back(QString::fromLatin1(f), rows.FieldByName(QString::fromLatin1(f)).Value());
                args.emplace_back(QStringLiteral("ID"), rows.FieldByName(QStringLiteral("ID")).Value());
                bills::execute(*Connection(), text, args);
            }
        });
        ResultMessage = QStringLiteral("保存成功!");
    } catch (const std::exception& e) {
        ResultMessage = QStringLiteral("保存失败\n\r") + QString::fromUtf8(e.what());
    }
}

// Looks for a line that stands in the way. Only lines whose product has CheckMark 1 are tested; a
// NULL mark, or a product not found in TAF068, counts as 0 and does not hold the bill back.
bool TTBC013_1InputRule::CanCompleteCheck(const QString& billNoList, QString& message)
{
    const QStringList bills = BillNumbersOf(billNoList);
    if (bills.isEmpty() ||
        exists(QStringLiteral("SELECT L.BlKindNo, L.BlNo, L.ExaQualityManNo, L.ExaQualityDeptNo, L.ExaQualityTime, L.ExaQualityEligibleNum, "
                              "M.CheckupCompMark, P.CheckMark FROM TBC014 L LEFT OUTER JOIN TBC013 M ON M.BlKindNo = L.BlKindNo AND "
                              "M.BlNo = L.BlNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo"),
               QStringLiteral("COALESCE(R.CheckMark, 0) = 1 AND (COALESCE(R.ExaQualityManNo, '') = '' OR COALESCE(R.ExaQualityDeptNo, '') = '' "
                              "OR R.ExaQualityTime IS NULL OR R.ExaQualityEligibleNum IS NULL OR COALESCE(R.CheckupCompMark, 0) = 1)"),
               bills)) {
        message = QStringLiteral("不能进行检验完成\n\r可能已检验完成或未填写质检部门、质检人、质检日期或合格数量等质检信息。");
        return false;
    }
    return true;
}

void TTBC013_1InputRule::CompleteCheck(const QString& billNoList)
{
    // The test is repeated here, so a caller that skipped CanCompleteCheck still gets the refusal,
    // as text and not as an exception.
    if (QString refusal; !CanCompleteCheck(billNoList, refusal)) {
        ResultMessage = refusal;
        return;
    }
    try {
        runOnServer(BillNumbersOf(billNoList), 2, CompleteHandle);
        ResultMessage = QStringLiteral("检验完成成功!");
    } catch (const std::exception& e) {
        ResultMessage = QStringLiteral("检验完成失败。\n\r\n\r") + QString::fromUtf8(e.what());
    }
}

// A bill is listed as soon as one of its lines has an AddupTurnEligibleNum above zero; NULL counts
// as zero. Recheck uses the result both as its test and as the numbers in its message.
QString TTBC013_1InputRule::GetQualityTransferredBills(const QString& billNoList)
{
    const QStringList bills = BillNumbersOf(billNoList);
    if (bills.isEmpty()) return {};
    bills::SqlArgs args;
    auto rows = bills::openRows(*Connection(),
                                QStringLiteral("SELECT DISTINCT BlNo FROM TBC014 WHERE BlKindNo = 'TBC013' AND BlNo IN (%1) "
                                               "AND COALESCE(AddupTurnEligibleNum, 0) > 0 ORDER BY BlNo")
                                    .arg(ListParams(bills, args, QStringLiteral("B"))),
                                args);
    QStringList out;
    for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
    return out.join(u',');
}

// A missing completion mark counts as 0, so a bill that was not completed refuses the whole
// selection.
bool TTBC013_1InputRule::CanRecheck(const QString& billNoList, QString& message)
{
    const QStringList bills = BillNumbersOf(billNoList);
    if (bills.isEmpty() || exists(QStringLiteral("SELECT BlKindNo, BlNo, CheckupCompMark FROM TBC013"),
                                  QStringLiteral("COALESCE(R.CheckupCompMark, 0) <> 1"), bills)) {
        message = QStringLiteral("不能进行重检\n\r存在未检验完成的单据!");
        return false;
    }
    return true;
}

void TTBC013_1InputRule::Recheck(const QString& billNoList)
{
    // Asked before CanRecheck, so that the user reads which bills block the step and not just the
    // general refusal. An empty list passes here and is refused by CanRecheck.
    if (const QString passedOn = GetQualityTransferredBills(billNoList); !passedOn.isEmpty()) {
        ResultMessage = QStringLiteral("单据号码：") + passedOn + QStringLiteral(" 已发生质检调拨，不能重检！");
        return;
    }
    if (QString refusal; !CanRecheck(billNoList, refusal)) {
        ResultMessage = refusal;
        return;
    }
    try {
        runOnServer(BillNumbersOf(billNoList), 3, RecheckHandle);
        ResultMessage = QStringLiteral("重检成功!");
    } catch (const std::exception& e) {
        ResultMessage = QStringLiteral("重检失败。\n\r") + QString::fromUtf8(e.what());
    }
}

} // namespace orvia::modules::stock_receipts
