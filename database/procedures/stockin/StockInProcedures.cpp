/*
 * Confirms stock-in bills and takes the confirmation back, records their quality check, and tests
 * order links and matched serial numbers. A bill goes from "REA" to "END" on confirmation and back
 * on cancel; the check runs while it is in "END", and a completed check blocks the cancel until it
 * is taken back. The list procedures split the list with billNumbers and load each bill with
 * stockInOf. affirmReason and cancelReason serve both the procedure that moves the bills and the
 * one that explains those left out, so a new rule put there reaches both.
 */
#include "database/procedures/stockin/StockInProcedures.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

namespace {

const QString Kind = QStringLiteral("TBC013");
// Used to find the second object whose operations may act on these bills; the bills themselves are
// read and written under Kind.
const QString InspectionKind = QStringLiteral("TBC013_1");
constexpr int AffirmHandle = 2440;
constexpr int CancelHandle = 2441;
constexpr int InspectHandle = 2442;
constexpr int CompleteHandle = 2443;
constexpr int RecheckHandle = 2444;
// Accepted beside InspectHandle when the inspector's rows are saved, mode 1 of the check.
constexpr int ModifyHandle = 203;
// The stock-outs confirmed and taken back with the stock-in they were made with.
constexpr const char* PairedOutKinds = "('TBC007','TBC034','TBC036','TBC001_4','TBC003_3','TBC009_5','TBC005_4')";

// Takes numbers with or without single quotes, drops blanks and keeps the first of duplicates in
// the order given: "'A1', A2,,'A1'" becomes A1, A2. A bill listed twice is therefore handled once.
QStringList billNumbers(const QString& list)
{
    QStringList out;
    for (QString no : list.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (no.size() >= 2 && no.startsWith(u'\'') && no.endsWith(u'\'')) no = no.mid(1, no.size() - 2).trimmed();
        if (!no.isEmpty() && !out.contains(no)) out << no;
    }
    return out;
}

// A nonzero StopUseState means the function is in use, whatever the column's name suggests. A
// missing row or a null means it is not.
bool functionInUse(ProcSql& sql, const char* no)
{
    const auto v = sql.scalar(QStringLiteral("SELECT StopUseState FROM TAS115 WHERE FunctionNo = ?"), {QString::fromLatin1(no)});
    return v && !v->isNull() && v->toInt() != 0;
}

// Only an operation of these very bills, by one of the handles, moves them.
bool coveredBy(const QStringList& billNos, std::initializer_list<int> handles)
{
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return true;
    const OperationEntry* op = rights->operation();
    // The quality inspection list runs the inspection's operations on the same bills.
    const int object = op ? op->objectNo : 0;
    // The operation may cover more bills than the call names, but not fewer. An empty list passes
    // the last test, so a procedure that needs at least one bill has to check that itself, as
    // stockInCheck does.
    return op && (object == rights->rightsNow().objectOfKind(Kind) || object == rights->rightsNow().objectOfKind(InspectionKind)) &&
           std::find(handles.begin(), handles.end(), op->handleNo) != handles.end() &&
                         std::all_of(billNos.begin(), billNos.end(), [&](const QString& no) {
                             return std::any_of(op->billNos.begin(), op->billNos.end(),
                                                [&](const QString& b) { return b.trimmed() == no; });
                         });
}

void requireOperation(const QStringList& billNos, bool affirm)
{
    if (!coveredBy(billNos, {affirm ? AffirmHandle : CancelHandle}))
        throw EDatabaseError(affirm ? QStringLiteral("只有出入库确认时才能确认入库单。") : QStringLiteral("只有取消确认时才能取消入库单的确认。"));
}

// The head of a stock-in as it was when read. State and source kind are upper-cased for the
// comparisons with literals. The lists are worked through from these copies, so the updates that
// move a bill test its state in the table again.
struct StockIn {
    QString no, state, type, depot, sourceKind, sourceNo;
    bool checkedUp = false;
};

// nullopt means that no such stock-in exists. The fields are filled by column position, so a
// change to the SELECT list must be matched in the return below; null text becomes an empty string
// and a null check mark false.
std::optional<StockIn> stockInOf(ProcSql& sql, const QString& no)
{
    auto c = sql.open(QStringLiteral("SELECT BlProcStateNo, OperationTypeNo, DepotNo, ShiftToBlKindNo, ShiftToBN, CheckupCompMark "
                                     "FROM TBC013 WHERE BlKindNo = ? AND BlNo = ?"),
                      {Kind, no});
    if (!c->next()) return std::nullopt;
    const auto text = [&](int i) { return c->isNull(i) ? QString() : c->getString(i).trimmed(); };
    return StockIn{no, text(0).toUpper(), text(1), text(2), text(3).toUpper(), text(4), !c->isNull(5) && c->getInt64(5) != 0};
}

// With confirmation by keepers only (control mode 0), an operator other than the super user keeps the depot.
void checkKeeper(ProcSql& sql, const std::optional<OperatorLogin>& login, const StockIn& bill, bool affirm)
{
    if (!login || login->isSuperUser()) return;
    // A missing row or a null counts as mode 0, so the keeper rule applies unless another mode is
    // set.
    const auto mode = sql.scalar(QStringLiteral("SELECT StartType FROM TAS115 WHERE FunctionNo = '55'"));
    if (mode && !mode->isNull() && mode->toInt() != 0) return;
    // One row pairing the depot with the operator's handler number is enough. The refusal below
    // raises, so one bill of a foreign depot stops the whole list.
    if (sql.scalar(QStringLiteral("SELECT ID FROM TAF089 WHERE DepotNo = ? AND ManageEmpNo = ?"), {bill.depot, login->handlerNo})) return;
    throw EDatabaseError(affirm ? QStringLiteral("您不是当前仓库管理员，不能进行入库确认")
                                : QStringLiteral("您不是当前仓库管理员，不能进行取消入库确认"));
}

// Why a listed stock-in cannot be confirmed ("" when it can); raises for a refusal of the whole list.
QString affirmReason(ProcSql& sql, const StockIn& bill, bool places)
{
    // The state comes first, so a bill already confirmed gets this reason and its places are not
    // looked at.
    if (bill.state != u"REA") return QStringLiteral("单据不是待确认状态");
    if (bill.type.isEmpty()) return QStringLiteral("没有业务类型");
    if (places) {
        // The two kinds of missing place end differently: a null place raises and stops the whole
        // list, while an empty or all-spaces one, tested next, just leaves this bill out.
        if (sql.scalar(QStringLiteral("SELECT ID FROM TBC014 WHERE BlKindNo = ? AND BlNo = ? AND DepositaryNo IS NULL"), {Kind, bill.no}))
            throw EDatabaseError(QStringLiteral("库位不能为空，不能进行入库确认（%1）").arg(bill.no));
        if (sql.scalar(QStringLiteral("SELECT ID FROM TBC014 WHERE BlKindNo = ? AND BlNo = ? AND LTRIM(RTRIM(DepositaryNo)) = ''"),
                       {Kind, bill.no}))
            return QStringLiteral("有明细的库位为空");
    }
    return {};
}

QString affirmOne(ProcSql& sql, const StockIn& bill, const QString& handler, bool places)
{
    // Nothing is written for a bill with a reason against it; the reason goes back and the caller
    // passes on to the next bill.
    if (QString reason = affirmReason(sql, bill, places); !reason.isEmpty()) return reason;
    // The stock-outs linked to this stock-in through VBC013_07 are confirmed with it, limited to
    // the paired kinds and to those still in "REA". The kinds are a constant of this code and go
    // in as text; handler and bill number go in as parameters.
    sql.execute(QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'END', AffirmManNo = ?, AffirmTime = GETDATE() WHERE BlProcStateNo = 'REA' "
                               "AND ShiftToBlKindNo IN %1 AND BlNo IN (SELECT OutBlNo FROM VBC013_07 WHERE InBlNo = ?)")
                    .arg(QLatin1String(PairedOutKinds)),
                {handler, bill.no});
    // The state is tested once more in the WHERE. If another call moved the bill after it was
    // read, no row changes and the bill is not counted as confirmed.
    if (sql.execute(QStringLiteral("UPDATE TBC013 SET BlProcStateNo = 'END', AffirmManNo = ?, AffirmTime = GETDATE() "
                                   "WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'REA'"),
                    {handler, Kind, bill.no}) == 0)
        return QStringLiteral("单据不是待确认状态");
    return {};
}

// Why a listed stock-in's confirmation cannot be taken back ("" when it can); raises for a refusal of the whole list.
QString cancelReason(ProcSql& sql, const StockIn& bill)
{
    if (bill.state != u"END") return QStringLiteral("单据不是已确认状态");
    // A completed check has to be taken back first, with mode 3 of stockInCheck.
    if (bill.checkedUp) return QStringLiteral("单据已检验完成");
    // A transfer made from this stock-in raises instead of giving a reason, so one such bill stops
    // the cancel of the whole list. The raised refusals further down work the same way.
    if (const auto transfer = sql.scalar(QStringLiteral("SELECT BlNo FROM TBC007 WHERE ShiftToBlKindNo = ? AND ShiftToBlNo = ?"), {Kind, bill.no}))
        throw EDatabaseError(QStringLiteral("本单已被\"调拨单（%1）\"引用，不能取消确认！").arg(transfer->toString().trimmed()));
    // One line with a quantity already passed on from the quality check is enough to refuse; a
    // null quantity counts as zero.
    if (sql.scalar(QStringLiteral("SELECT ID FROM TBC014 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(AddupTurnEligibleNum, 0) > 0"), {Kind, bill.no}))
        throw EDatabaseError(QStringLiteral("当前单据已发生质检调拨，不能取消确认！（%1）").arg(bill.no));
    // A goods receipt took the stock-in's lines over (it names itself as the stock-in's upstream).
    if (const auto receipt = sql.scalar(QStringLiteral("SELECT BlNo FROM TBC002 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ?"), {Kind, bill.no}))
        throw EDatabaseError(QStringLiteral("本单已被\"进货单（%1）\"引用，不能取消确认！").arg(receipt->toString().trimmed()));
    // Links in TBC039 block the cancel just for a stock-in whose source is a TBC001 bill; with
    // another source they do not count here. The message names the source bill, not a linked one.
    if (bill.sourceKind == u"TBC001" &&
        sql.scalar(QStringLiteral("SELECT ID FROM TBC039 WHERE BlKindNo = ? AND BlNo = ?"), {Kind, bill.no}))
        throw EDatabaseError(QStringLiteral("本单已被\"进货单（%1）\"引用，不能取消确认！").arg(bill.sourceNo));
    return {};
}

QString cancelOne(ProcSql& sql, const StockIn& bill)
{
    if (QString reason = cancelReason(sql, bill); !reason.isEmpty()) return reason;
    // The reverse of the step in affirmOne: the linked stock-outs in "END" go back to "REA" and
    // lose their confirmer and time.
    sql.execute(QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'REA', AffirmManNo = NULL, AffirmTime = NULL WHERE BlProcStateNo = 'END' "
                               "AND ShiftToBlKindNo IN %1 AND BlNo IN (SELECT OutBlNo FROM VBC013_07 WHERE InBlNo = ?)")
                    .arg(QLatin1String(PairedOutKinds)),
                {bill.no});
    // Clears the inspection results of the lines. This must run before the head goes back to
    // "REA", because the EXISTS asks for a head still in "END"; in the other order it would match
    // nothing and the old results would stay on the lines.
    sql.execute(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = NULL, ExaQualityManNo = NULL, ExaQualityTime = NULL, "
                               "ExaQualityExp = NULL, ExaQualityRejectNum = NULL, ExaQualityUnEligibleNum = NULL WHERE BlKindNo = ? AND BlNo = ? "
                               "AND EXISTS (SELECT 1 FROM TBC013 M WHERE M.BlKindNo = TBC014.BlKindNo AND M.BlNo = TBC014.BlNo "
                               "AND M.BlProcStateNo = 'END')"),
                {Kind, bill.no});
    // As in the confirmation, no changed row means the bill left "END" after it was read, and it
    // is not counted.
    if (sql.execute(QStringLiteral("UPDATE TBC013 SET BlProcStateNo = 'REA', AffirmManNo = NULL, AffirmTime = NULL "
                                   "WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'END'"),
                    {Kind, bill.no}) == 0)
        return QStringLiteral("单据不是已确认状态");
    return {};
}

std::unique_ptr<db::Cursor> affirmStockBills(const ProcedureCall& call)
{
    const QStringList numbers = billNumbers(textParam(call, "@BlNoList"));
    const bool affirm = intParam(call, "@Affirm") != 0;
    // Checked for the whole list before the database is read: one number outside the current
    // operation refuses the call.
    requireOperation(numbers, affirm);
    ProcSql sql(call.connection());
    const std::optional<OperatorLogin> login = call.client() ? call.client()->current() : std::nullopt;
    const QString handler = login ? login->handlerNo : QString();
    // Read once, so the same rule on storage places holds for the whole list.
    const bool places = functionInUse(sql, "73");
    // Two passes: the keeper is checked for every bill found before the first one is moved.
    // Numbers without a bill are dropped here without a message; stockBillsLeftOut reports them.
    std::vector<StockIn> bills;
    for (const QString& no : numbers)
        if (const std::optional<StockIn> bill = stockInOf(sql, no)) {
            checkKeeper(sql, login, *bill, affirm);
            bills.push_back(*bill);
        }
    // Counts the bills that really changed. With three listed and one of them already in the
    // target state, the call returns 2.
    int moved = 0;
    for (const StockIn& bill : bills)
        if ((affirm ? affirmOne(sql, bill, handler, places) : cancelOne(sql, bill)).isEmpty()) ++moved;
    call.setReturnValue(moved);
    return nullptr;
}

// The listed stock-ins that are not (or no longer) confirmed, or not taken back, and why: read after the
// confirmation or its cancel, which a batch runs without answering.
std::unique_ptr<db::Cursor> stockBillsLeftOut(const ProcedureCall& call)
{
    // Must be the same direction as in the call being explained, since it decides both the
    // expected state and the set of reasons.
    const bool affirm = intParam(call, "@Affirm") != 0;
    ProcSql sql(call.connection());
    const bool places = functionInUse(sql, "73");
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BlNo", ftString, 30), column("Reason", ftString, 200)});
    for (const QString& no : billNumbers(textParam(call, "@BlNoList"))) {
        const std::optional<StockIn> bill = stockInOf(sql, no);
        if (!bill) {
            out->addRow({Variant(no), Variant(QStringLiteral("单据不存在"))});
            continue;
        }
        // A bill in the wanted state has nothing to explain and gets no row, so an empty result
        // means that the whole list arrived there.
        if (bill->state == (affirm ? u"END" : u"REA")) continue;
        QString reason;
        // The rules that raise would end this listing at the first such bill. Caught here, their
        // message becomes that bill's reason and the loop goes on.
        try {
            reason = affirm ? affirmReason(sql, *bill, places) : cancelReason(sql, *bill);
        } catch (const std::exception& e) {
            reason = QString::fromUtf8(e.what());
        }
        // An empty reason means that nothing stands against the bill now, though it is not in the
        // wanted state; the row then says that its state has changed.
        out->addRow({Variant(no), Variant(reason.isEmpty() ? QStringLiteral("单据状态已改变") : reason)});
    }
    return out;
}

// The in-depot quality check of confirmed stock-ins: 1 the rows as the inspector wrote them, 2 the check
// completed, 3 taken back. Every listed bill passes or the whole call fails.
std::unique_ptr<db::Cursor> stockInCheck(const ProcedureCall& call)
{
    const QStringList numbers = billNumbers(textParam(call, "@BlNoList"));
    const int mode = intParam(call, "@Mode");
    if (mode < 1 || mode > 3) throw EDatabaseError(QStringLiteral("无效的检验方式：%1").arg(mode));
    if (numbers.isEmpty())
        throw EDatabaseError(mode == 2 ? QStringLiteral("请勾选需要检验完成的记录！") : QStringLiteral("没有要检验的入库单。"));
    // The lists are named variables because an initializer_list does not own its elements: the
    // arrays behind them must live until coveredBy has read the chosen one.
    const std::initializer_list<int> inspect{InspectHandle, ModifyHandle}, complete{CompleteHandle}, recheck{RecheckHandle};
    if (!coveredBy(numbers, mode == 1 ? inspect : mode == 2 ? complete : recheck))
        throw EDatabaseError(QStringLiteral("只有入库检验的操作才能改变入库单的检验。"));
    ProcSql sql(call.connection());
    const std::optional<OperatorLogin> login = call.client() ? call.client()->current() : std::nullopt;
    for (const QString& no : numbers) {
        const std::optional<StockIn> bill = stockInOf(sql, no);
        if (!bill) throw EDatabaseError(QStringLiteral("入库单%1不存在。").arg(no));
        // Taking a check back does not ask for "END" or for a completed check. A bill whose mark
        // is not 1 passes through unchanged and without an error.
        if (mode == 3) {
            if (sql.scalar(QStringLiteral("SELECT ID FROM TBC014 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(AddupTurnEligibleNum, 0) > 0"),
                           {Kind, no}))
                throw EDatabaseError(QStringLiteral("当前单据已发生质检调拨，不能重检！（%1）").arg(no));
            // Repeats the test on quantities passed on, so one booked between the query above and
            // this update still keeps the mark in place. The quantities on the lines are not
            // touched.
            sql.execute(QStringLiteral("UPDATE TBC013 SET CheckupCompMark = 0, CheckupCompTime = NULL WHERE BlKindNo = ? AND BlNo = ? "
                                       "AND CheckupCompMark = 1 AND NOT EXISTS (SELECT 1 FROM TBC014 L WHERE L.BlKindNo = TBC013.BlKindNo "
                                       "AND L.BlNo = TBC013.BlNo AND COALESCE(L.AddupTurnEligibleNum, 0) > 0)"),
                        {Kind, no});
            continue;
        }
        // Holds for modes 1 and 2: results can be written or completed while the bill is confirmed
        // and its check is still open.
        if (bill->state != u"END" || bill->checkedUp)
            throw EDatabaseError(QStringLiteral("入库单%1未入库确认或已检验完成，不能检验。").arg(no));
        // Both limits are tested before the unqualified rest is derived. Of 10 received with 7
        // qualified and 1 rejected, 2 are unqualified. Lines without a qualified quantity are not
        // yet inspected and keep what they have.
        if (mode == 1) {
            // Qualified and rejected together may not exceed the quantity received: 7 and 3 of 10
            // pass, 8 and 3 do not. The small margin absorbs rounding in the stored numbers.
            if (sql.scalar(QStringLiteral("SELECT ID FROM TBC014 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(ExaQualityEligibleNum, 0) + "
                                          "COALESCE(ExaQualityRejectNum, 0) > COALESCE(Num, 0) + 0.00001"),
                           {Kind, no}))
                throw EDatabaseError(QStringLiteral("合格数、不合格数、报废数之和不能大于入库数！"));
            // What was already passed on as qualified sets the lower limit: with 5 passed on, a
            // correction to 4 is refused.
            if (sql.scalar(QStringLiteral("SELECT ID FROM TBC014 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(ExaQualityEligibleNum, 0) < "
                                          "COALESCE(AddupTurnEligibleNum, 0) - 0.00001"),
                           {Kind, no}))
                throw EDatabaseError(QStringLiteral("\"合格数\"不能小于\"累计已转合格数\"！"));
            // What is neither qualified nor scrapped is unqualified, as the server reckons it.
            sql.execute(QStringLiteral("UPDATE TBC014 SET ExaQualityUnEligibleNum = COALESCE(Num, 0) - COALESCE(ExaQualityEligibleNum, 0) - "
                                       "COALESCE(ExaQualityRejectNum, 0) WHERE BlKindNo = ? AND BlNo = ? AND ExaQualityEligibleNum IS NOT NULL"),
                        {Kind, no});
            continue;
        }
        // Completed: every checked product's row has its qualified quantity; the others pass whole.
        if (sql.scalar(QStringLiteral("SELECT L.ID FROM TBC014 L INNER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo WHERE L.BlKindNo = ? "
                                      "AND L.BlNo = ? AND P.CheckMark = 1 AND L.ExaQualityEligibleNum IS NULL"),
                       {Kind, no}))
            throw EDatabaseError(QStringLiteral("单据号码：%1 的明细记录中，有质检合格数量为空的记录，不能执行检验完成操作！").arg(no));
        // Lines of products not marked for checking are set as fully qualified, replacing what
        // stood there: a line of 10 gets 10 qualified, 0 rejected and 0 unqualified.
        sql.execute(QStringLiteral("UPDATE TBC014 SET ExaQualityEligibleNum = Num, ExaQualityRejectNum = 0, ExaQualityUnEligibleNum = 0 "
                                   "WHERE BlKindNo = ? AND BlNo = ? AND PrdWithinNo NOT IN (SELECT PrdWithinNo FROM TAF068 WHERE CheckMark = 1)"),
                    {Kind, no});
        // The mark comes last, after the lines are complete. The WHERE asks again for "END" and an
        // open check, with a null mark counting as open. Without a login the inspector stays null.
        sql.execute(QStringLiteral("UPDATE TBC013 SET CheckupCompMark = 1, CheckupManNo = ?, CheckupCompTime = GETDATE() WHERE BlKindNo = ? "
                                   "AND BlNo = ? AND BlProcStateNo = 'END' AND COALESCE(CheckupCompMark, 0) = 0"),
                    {login ? Variant(login->handlerNo) : Variant::null(), Kind, no});
    }
    call.setReturnValue(0);
    return nullptr;
}

// The purchase-order lines a stock-in links, each within its quantity with every bill's links on it.
QString orderLinksRefusal(ProcSql& sql, const ProcedureCall& call)
{
    // The sum takes in the links of this bill too, so they must be written before the check runs.
    // For an order line of 100 with 60 linked elsewhere, 40 more pass and 50 more give 110 and are
    // refused.
    auto over = sql.open(QStringLiteral(
                             "SELECT L.BlNo FROM TBA002 L WHERE L.BlKindNo = 'TBA001' AND EXISTS (SELECT 1 FROM TBC039 K WHERE "
                             "K.BlKindNo = ? AND K.BlNo = ? AND K.ShiftToBlKindNo = L.BlKindNo AND K.ShiftToBlNo = L.BlNo AND "
                             "K.ShiftToBlRowMark = L.RowMark) AND (SELECT COALESCE(SUM(A.ShiftToNum), 0) FROM TBC039 A WHERE "
                             "A.ShiftToBlKindNo = L.BlKindNo AND A.ShiftToBlNo = L.BlNo AND A.ShiftToBlRowMark = L.RowMark) > "
                             "COALESCE(L.Num, 0) + 0.00001"),
                         {Kind, textParam(call, "@BlNo").trimmed()});
    return over->next() ? QStringLiteral("数量超出了。") : QString();
}

// A contract's serial numbers matched to its stock-ins by one batch: as many matched now as the batch expects,
// else another run matched some of them meanwhile and this one is refused whole.
QString contractSerialsRefusal(ProcSql& sql, const ProcedureCall& call)
{
    // Counts the contract's serials that now point to a stock-in row. The count must equal the
    // expected number exactly: with 5 expected, both 4 and 6 refuse the batch.
    const auto matched = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE StockContractNo = ? AND OutInMark IS NOT NULL "
                                                   "AND BlKindNo = 'TBC013' AND COALESCE(BlNo, '') <> '' AND RowMark IS NOT NULL"),
                                    {textParam(call, "@ContractNo").trimmed()});
    const int64_t now = matched && !matched->isNull() ? matched->toInt64() : 0;
    return now == intParam(call, "@Matched") ? QString() : QStringLiteral("合同的序列号已被其它操作钩稽，请重新执行。");
}

} // namespace

std::vector<ProcedureDefinition> stockInProcedures()
{
    std::vector<ProcedureDefinition> out;
    // This procedure and the next take the same parameters, so a caller can send the same list and
    // direction to both, first to move the bills and then to read what was left out.
    out.push_back({QStringLiteral("AffirmStockBills;1"),
                   {returnValue(), input("@BlNoList", ftString, 8000), input("@Affirm", ftInteger)},
                   affirmStockBills});
    out.push_back({QStringLiteral("StockBillsLeftOut;1"),
                   {returnValue(), input("@BlNoList", ftString, 8000), input("@Affirm", ftInteger)},
                   stockBillsLeftOut});
    out.push_back({QStringLiteral("StockInCheck;1"), {returnValue(), input("@BlNoList", ftString, 8000), input("@Mode", ftInteger)},
                   stockInCheck});
    // The two checks below return a message or an empty string and are wrapped by refusalCheck;
    // the three procedures above are registered with their handlers directly.
    out.push_back(refusalCheck(QStringLiteral("CheckStockInOrderLinks;1"), {returnValue(), input("@BlNo", ftString, 30)},
                               orderLinksRefusal));
    out.push_back(refusalCheck(QStringLiteral("CheckContractSerials;1"),
                               {returnValue(), input("@ContractNo", ftString, 50), input("@Matched", ftInteger)}, contractSerialsRefusal));
    return out;
}

} // namespace orvia::procedures
