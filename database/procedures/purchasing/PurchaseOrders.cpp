/*
 * Records the state of purchase orders and checks that orders do not take more from a sales order
 * than it holds. Setting a state goes order by order: the order must exist and lie within the
 * operator's restriction, then its state rows in TBA008 are rewritten so that one is current. The
 * transfer check compares sums per product and returns a refusal text, which the registered
 * procedure turns into an exception; it reads the order's stored lines, so they have to be written
 * first.
 */
#include "database/procedures/purchasing/PurchaseOrders.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <map>

namespace orvia::procedures {

namespace {

// Quantities are floats on the orders and decimals on the sales orders.
constexpr double Tolerance = 1e-9;

// Fifteen significant digits hide float noise: 0.1 + 0.2 is shown as 0.3.
QString quantityText(double value) { return QString::number(value, 'g', 15); }

const QString OrderKind = QStringLiteral("TBA001");

// The numbers of a list as the form sends them ("'DD1','DD2'" or "DD1,DD2"), each once.
QStringList orderNumbers(const QString& list)
{
    QStringList out;
    for (QString no : list.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        // Quotes go only as a pair, so "'DD1'" and "DD1" count as the same order.
        if (no.size() >= 2 && no.startsWith(u'\'') && no.endsWith(u'\'')) no = no.mid(1, no.size() - 2).trimmed();
        if (!no.isEmpty() && !out.contains(no)) out << no;
    }
    return out;
}

// An order keeps one row per state it has had. Choosing a state again re-dates its row and makes
// it current; a new state gets a new row.
std::unique_ptr<db::Cursor> setOrderStates(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, OrderKind, SetOrderStateHandle);
    ProcSql sql(call.connection());
    const QString state = textParam(call, "@OrderStateNo").trimmed();
    const Variant day = call.param(QStringLiteral("@OrderStateDt")).value;
    if (state.isEmpty()) throw EDatabaseError(QStringLiteral("请选择订单状态！"));
    if (day.isNull() || day.isEmpty()) throw EDatabaseError(QStringLiteral("请选择设置时间！"));
    // StopUseState = 1 marks a state that may be used; any other value is refused like a missing
    // state.
    if (!sql.scalar(QStringLiteral("SELECT OrderStateNo FROM TAF110 WHERE OrderStateNo = ? AND StopUseState = 1"), {Variant(state)}))
        throw EDatabaseError(QStringLiteral("订单状态“%1”不存在或已停用。").arg(state));
    const QStringList orders = orderNumbers(textParam(call, "@BlNos"));
    if (orders.isEmpty()) throw EDatabaseError(QStringLiteral("请选择记录！"));
    // Looked up once for all orders; without a login the restriction check is skipped and the
    // value is not used.
    const int object = login ? objectOfKind(call.connection(), OrderKind) : -1;
    for (const QString& no : orders) {
        if (!sql.scalar(QStringLiteral("SELECT BlNo FROM TBA001 WHERE BlKindNo = ? AND BlNo = ?"), {Variant(OrderKind), Variant(no)}))
            throw EDatabaseError(QStringLiteral("采购订单“%1”不存在。").arg(no));
        if (login) requireBillInRestriction(call.connection(), login->loginId, OrderKind, object, QStringLiteral("TBA001"),
                                            QStringLiteral("BlNo"), no);
        // Row number and mark after the highest the server holds, whoever wrote them.
        auto top = sql.open(QStringLiteral("SELECT COALESCE(MAX(RowNo), 0), COALESCE(MAX(RowMark), 0) FROM TBA008 WHERE BlNo = ?"),
                            {Variant(no)});
        // next() runs while rowNo is set, so the row is ready when rowMark reads it. With highest
        // values 3 and 5 an inserted row gets 4 and 6; the two count separately.
        const int64_t rowNo = top->next() ? top->getInt64(0) : 0, rowMark = top->isNull(1) ? 0 : top->getInt64(1);
        // Every mark is cleared first, so only the state set next is current.
        sql.execute(QStringLiteral("UPDATE TBA008 SET NowStateMark = 0 WHERE BlNo = ?"), {Variant(no)});
        if (sql.execute(QStringLiteral("UPDATE TBA008 SET NowStateMark = 1, OrderStateDt = ? WHERE BlNo = ? AND OrderStateNo = ?"),
                        {day, Variant(no), Variant(state)}) == 0)
            sql.execute(QStringLiteral("INSERT INTO TBA008 (BlNo, RowNo, RowMark, OrderStateDt, OrderStateNo, NowStateMark) "
                                       "VALUES (?, ?, ?, ?, ?, 1)"),
                        {Variant(no), Variant(rowNo + 1), Variant(rowMark + 1), day, Variant(state)});
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Returns an empty text when the transfer fits. Example: the sales order holds 10, other orders
// took 8 and this one takes 4; 12 exceeds 10, and the text names 10 - (12 - 4) = 2 as the most
// this order can take.
QString salesOrderTransferRefusal(ProcSql& sql, const QString& orderNo, const QString& salesOrderNo)
{
    const Variant order(orderNo.trimmed()), source(salesOrderNo.trimmed());
    // A write lock on the sales order's row: a second save from it waits until this one ends.
    sql.execute(QStringLiteral("UPDATE TBB001 SET BlNo = BlNo WHERE BlKindNo = 'TBB001' AND BlNo = ?"), {source});
    // Per product: what this order took from the sales order, what every order took and what the sales order holds.
    std::map<QString, double> mine, taken, held;
    // Plain assignment is enough because the queries group by product; the trimmed number makes
    // keys from different tables match.
    const auto sums = [&sql](const QString& text, std::initializer_list<Variant> args, std::map<QString, double>& into) {
        auto rows = sql.open(text, args);
        while (rows->next()) into[rows->getString(0).trimmed()] = rows->getDouble(1);
    };
    sums(QStringLiteral("SELECT PrdWithinNo, SUM(COALESCE(Num, 0)) FROM TBA002 WHERE BlKindNo = 'TBA001' AND BlNo = ? AND "
                        "ShiftToBlNo = ? GROUP BY PrdWithinNo"),
         {order, source}, mine);
    // This order took nothing from the sales order, so it cannot be the one exceeding it.
    if (mine.empty()) return {};
    // Counts the lines of every order transferred from sales orders, this one included, which is
    // why its own share is subtracted again in the refusal.
    sums(QStringLiteral("SELECT A.PrdWithinNo, SUM(COALESCE(A.Num, 0)) FROM TBA002 A INNER JOIN TBA001 M ON M.BlKindNo = A.BlKindNo "
                        "AND M.BlNo = A.BlNo WHERE M.ShiftToBlKindNo = 'TBB001' AND A.ShiftToBlNo = ? GROUP BY A.PrdWithinNo"),
         {source}, taken);
    sums(QStringLiteral("SELECT PrdWithinNo, SUM(COALESCE(MainNum, 0)) FROM TBB002 WHERE BlKindNo = 'TBB001' AND BlNo = ? "
                        "GROUP BY PrdWithinNo"),
         {source}, held);
    for (const auto& [product, own] : mine) {
        // If the joined sum lacks the product, this order's own quantity stands in; a product the
        // sales order does not hold counts as 0 and is refused.
        const double all = taken.count(product) ? taken[product] : own;
        const double holds = held.count(product) ? held[product] : 0.0;
        if (all <= holds + Tolerance) continue;
        auto name = sql.scalar(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = ?"), {Variant(product)});
        const QString shown = name && !name->isNull() ? name->toString().trimmed() : product;
        // Only the first product in excess is reported, in the order of product numbers.
        return QStringLiteral("“%1”商品最大可转数为“%2”").arg(shown, quantityText(holds - (all - own)));
    }
    return {};
}

std::vector<ProcedureDefinition> purchaseOrderProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CheckSalesOrderTransfer"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@SourceNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString refusal = salesOrderTransferRefusal(sql, textParam(call, "@BlNo"), textParam(call, "@SourceNo"));
                       // The exception makes the call fail, so a caller needs no result to
                       // inspect.
                       if (!refusal.isEmpty()) throw EDatabaseError(refusal);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("SetOrderStates"),
                   {returnValue(), input("@BlNos", ftString, 8000), input("@OrderStateNo", ftString, 20),
                    input("@OrderStateDt", ftDateTime)},
                   setOrderStates});
    return out;
}

} // namespace orvia::procedures
