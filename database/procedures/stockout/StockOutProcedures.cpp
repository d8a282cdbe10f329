/*
 * Moves stock-out bills between the waiting state REA and the confirmed state END, and afterwards
 * explains which listed bills did not get there. The confirmation first checks the running
 * operation, then reads each bill and checks its depot keeper, then looks for missing storage
 * places, and updates only after all that, so a refusal is thrown before the first bill has
 * changed. Both procedures draw on the same reason functions, so what one skips the other can
 * explain. Call the explaining one second, with the same list and the same @Cancel, because it
 * judges the bills by the state they have by then.
 */
#include "database/procedures/stockout/StockOutProcedures.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/WriteRights.h"
#include "domain/bills/StockInSources.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

namespace {

// Serves both as the BlKindNo value in the queries and as the kind whose object the running
// operation must belong to.
const QString Kind = QStringLiteral("TBC015");
constexpr int AffirmHandle = 2440;
constexpr int CancelHandle = 2441;

// Turns the comma-separated parameter into distinct numbers in their first order, with or without
// single quotes around each. For example "'A1', A2,,A1" gives A1 and A2: the quotes go, the empty
// part is skipped and the second A1 is dropped, so no bill is handled or reported twice.
QStringList billNumbers(const QString& list)
{
    QStringList out;
    for (QString no : list.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        // The second trim removes blanks that stood inside the quotes; the size test keeps a lone
        // quote from being taken for a pair.
        if (no.size() >= 2 && no.startsWith(u'\'') && no.endsWith(u'\'')) no = no.mid(1, no.size() - 2).trimmed();
        if (!no.isEmpty() && !out.contains(no)) out << no;
    }
    return out;
}

// In spite of the column's name, a nonzero StopUseState means the function is in use. A missing
// row or a null counts as not in use.
bool functionInUse(ProcSql& sql, const char* no)
{
    const auto v = sql.scalar(QStringLiteral("SELECT StopUseState FROM TAS115 WHERE FunctionNo = ?"), {QString::fromLatin1(no)});
    return v && !v->isNull() && v->toInt() != 0;
}

// Only an operation of these very bills, by the confirmation's (or its cancel's) handle, moves them.
void requireOperation(const QStringList& billNos, bool affirm)
{
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    const OperationEntry* op = rights->operation();
    // Object, handle and bills must all fit: an operation opened for A1 and A2 covers a call for
    // A1 alone, but not one for A1 and A3. The handle also keeps a confirmation from being used to
    // cancel, and the reverse.
    const bool covered = op && op->objectNo == rights->rightsNow().objectOfKind(Kind) &&
                         op->handleNo == (affirm ? AffirmHandle : CancelHandle) &&
                         std::all_of(billNos.begin(), billNos.end(), [&](const QString& no) {
                             return std::any_of(op->billNos.begin(), op->billNos.end(), [&](const QString& b) { return b.trimmed() == no; });
                         });
    if (!covered)
        throw EDatabaseError(affirm ? QStringLiteral("只有出入库确认时才能确认出库单。") : QStringLiteral("只有取消确认时才能取消出库单的确认。"));
}

struct StockOut {
    QString no, state, type, depot, sourceKind;
};

// Reads the bill as it stands now; nullopt means there is no such bill, which affirmStockOut
// passes over and stockOutsLeftOut reports.
std::optional<StockOut> stockOutOf(ProcSql& sql, const QString& no)
{
    auto c = sql.open(QStringLiteral("SELECT BlProcStateNo, OperationTypeNo, DepotNo, ShiftToBlKindNo FROM TBC015 WHERE BlKindNo = ? AND BlNo = ?"),
                      {Kind, no});
    if (!c->next()) return std::nullopt;
    // A null and a blank column both become the empty string, so the isEmpty test on the business
    // type covers both.
    const auto text = [&](int i) { return c->isNull(i) ? QString() : c->getString(i).trimmed(); };
    return StockOut{no, text(0).toUpper(), text(1), text(2), text(3).toUpper()};
}

// With confirmation by keepers only (control mode 0), an operator other than the super user keeps every bill's depot.
void checkKeeper(ProcSql& sql, const std::optional<OperatorLogin>& login, const StockOut& bill, bool affirm)
{
    if (!login || login->isSuperUser()) return;
    const auto mode = sql.scalar(QStringLiteral("SELECT StartType FROM TAS115 WHERE FunctionNo = '55'"));
    // Only a nonzero mode lifts the keeper rule; a missing row or a null counts as mode 0 and goes
    // on to the lookup in TAF089.
    if (mode && !mode->isNull() && mode->toInt() != 0) return;
    if (sql.scalar(QStringLiteral("SELECT ID FROM TAF089 WHERE DepotNo = ? AND ManageEmpNo = ?"), {bill.depot, login->handlerNo})) return;
    throw EDatabaseError(affirm ? QStringLiteral("您不是当前仓库管理员，不能进行出库确认")
                                : QStringLiteral("您不是当前仓库管理员，不能进行取消出库确认"));
}

// Why a listed stock-out cannot be confirmed ("" when it can).
QString affirmReason(ProcSql& sql, const StockOut& bill, bool places)
{
    // The order of these tests matters, since the first that applies is the answer. A bill already
    // in END with an empty place is reported for its state and not for the place, so it does not
    // stop the confirmation of the others.
    if (bills::IsAffirmExemptStockOutKind(bill.sourceKind)) return QStringLiteral("随源单确认的单据");
    if (bill.state != u"REA") return QStringLiteral("单据不是待确认状态");
    if (bill.type.isEmpty()) return QStringLiteral("没有业务类型");
    // One line with a null or blank place is enough. affirmStockOut recognises this reason by its
    // exact wording, so the text here and the one compared there must change together.
    if (places && sql.scalar(QStringLiteral("SELECT ID FROM TBC016 WHERE BlKindNo = ? AND BlNo = ? AND (DepositaryNo IS NULL OR "
                                            "LTRIM(RTRIM(DepositaryNo)) = '')"),
                             {Kind, bill.no}))
        return QStringLiteral("有明细的库位为空");
    return {};
}

// Mirrors affirmReason for the way back: the bill must be in END, while type and places no longer
// matter.
QString cancelReason(const StockOut& bill)
{
    if (bills::IsAffirmExemptStockOutKind(bill.sourceKind)) return QStringLiteral("随源单确认的单据");
    if (bill.state != u"END") return QStringLiteral("单据不是已确认状态");
    return {};
}

// Works in two passes: the first loads the bills and may throw, the second updates those without a
// reason against them. Bills that do not qualify are skipped without an error, so a caller learns
// of them from the count or from stockOutsLeftOut.
std::unique_ptr<db::Cursor> affirmStockOut(const ProcedureCall& call)
{
    const QStringList numbers = billNumbers(textParam(call, "@BlNoList"));
    // Zero confirms, and every other value cancels.
    const bool affirm = intParam(call, "@Cancel") == 0;
    requireOperation(numbers, affirm);
    ProcSql sql(call.connection());
    const std::optional<OperatorLogin> login = call.client() ? call.client()->current() : std::nullopt;
    const bool places = functionInUse(sql, "73");
    std::vector<StockOut> bills;
    for (const QString& no : numbers)
        if (const std::optional<StockOut> bill = stockOutOf(sql, no)) {
            // Runs for each bill found, even one the second pass would skip, so a single bill from
            // a depot the operator does not keep refuses the whole list.
            checkKeeper(sql, login, *bill, affirm);
            bills.push_back(*bill);
        }
    // With storage places in use, a line without its place stops the whole confirmation.
    if (affirm && places)
        for (const StockOut& bill : bills)
            if (affirmReason(sql, bill, true) == u"有明细的库位为空")
                throw EDatabaseError(QStringLiteral("库位不能为空，不能进行出库确认（%1）").arg(bill.no));
    // Sums the results of the updates and becomes the return value: with three bills listed and
    // one of them already in END, a confirmation that updates the other two returns 2.
    int moved = 0;
    for (const StockOut& bill : bills) {
        if (affirm) {
            if (!affirmReason(sql, bill, places).isEmpty()) continue;
            // The WHERE clause tests the state again, so a bill that left REA after it was read is
            // not overwritten and adds nothing to the count. Without a login the confirming person
            // is stored as null.
            moved += int(sql.execute(QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'END', AffirmManNo = ?, AffirmTime = GETDATE() "
                                                    "WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'REA'"),
                                     {login ? Variant(login->handlerNo) : Variant::null(), Kind, bill.no}));
        } else {
            if (!cancelReason(bill).isEmpty()) continue;
            // Clears the person and the time along with the state, so a bill back in REA carries
            // no trace of the cancelled confirmation.
            moved += int(sql.execute(QStringLiteral("UPDATE TBC015 SET BlProcStateNo = 'REA', AffirmManNo = NULL, AffirmTime = NULL "
                                                    "WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'END'"),
                                     {Kind, bill.no}));
        }
    }
    call.setReturnValue(moved);
    return nullptr;
}

// The listed stock-outs the confirmation (or its cancel) left as they were, and why: read after it, since a
// batch runs it without answering.
std::unique_ptr<db::Cursor> stockOutsLeftOut(const ProcedureCall& call)
{
    const bool affirm = intParam(call, "@Cancel") == 0;
    ProcSql sql(call.connection());
    const bool places = functionInUse(sql, "73");
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("BlNo", ftString, 30), column("Reason", ftString, 200)});
    for (const QString& no : billNumbers(textParam(call, "@BlNoList"))) {
        const std::optional<StockOut> bill = stockOutOf(sql, no);
        if (!bill) {
            out->addRow({Variant(no), Variant(QStringLiteral("单据不存在"))});
            continue;
        }
        // A bill in the target state is left out of the answer, even if it was there before the
        // confirmation ran. Bills confirmed with their source are the exception and are listed in
        // either state.
        if (bill->state == (affirm ? u"END" : u"REA") && !bills::IsAffirmExemptStockOutKind(bill->sourceKind)) continue;
        const QString reason = affirm ? affirmReason(sql, *bill, places) : cancelReason(*bill);
        // An empty reason means that nothing stands against the move now although the bill has not
        // made it, for instance a bill that came back to REA in the meantime; the row then says
        // that the state has changed.
        out->addRow({Variant(no), Variant(reason.isEmpty() ? QStringLiteral("单据状态已改变") : reason)});
    }
    return out;
}

} // namespace

// Both definitions take the same two inputs, so a caller can pass the parameters of the
// confirmation on to the report unchanged. The names with their ";1" are what the procedures are
// registered under.
std::vector<ProcedureDefinition> stockOutProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("AffirmStockOut;1"), {returnValue(), input("@BlNoList", ftString, 8000), input("@Cancel", ftInteger)},
                   affirmStockOut});
    out.push_back({QStringLiteral("StockOutsLeftOut;1"), {returnValue(), input("@BlNoList", ftString, 8000), input("@Cancel", ftInteger)},
                   stockOutsLeftOut});
    return out;
}

} // namespace orvia::procedures
