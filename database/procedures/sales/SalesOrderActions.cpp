/*
 * Sets or lifts the stop marks on a sales order's lines, and links a bill of goods or services to
 * an order. Linking takes the order's row, stamps the bill, compares the totals of all that is
 * linked with what was ordered, then places each bill line on one order line and raises that
 * line's executed quantity. What differs between goods and services sits in a table of names from
 * which the SQL is built, so the linking steps are written once. Both actions check the operator's
 * right first and write in one transaction.
 */
#include "database/procedures/sales/SalesOrderActions.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

#include <QHash>
#include <QStringList>
#include <map>

namespace orvia::procedures {

namespace {

// The kind under which the order's lines are selected and whose object carries the operator's
// rights.
const QString OrderKind = QStringLiteral("TBB001");

// Being noreturn, it can end variantOf and the catch block in linkBill, which would otherwise need
// a value to return.
[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// The operator must hold the operation on the sales order's object.
void requireOrderHandle(const ProcedureCall& call, int handle)
{
    // A call without a login and the super user pass before the rights are read.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const int object = objectOfKind(call.connection(), OrderKind);
    const auto rights = readRights(call.connection(), login->loginId);
    // The names serve only the message: a missing object name falls back to a fixed text, a
    // missing operation name to its number.
    if (!rights->holds(object, handle))
        refuse(QStringLiteral("当前操作员没有“%1”的“%2”权限。")
                   .arg(rights->objectName(object).isEmpty() ? QStringLiteral("销售订单") : rights->objectName(object),
                        rights->handleName(handle).isEmpty() ? QString::number(handle) : rights->handleName(handle)));
}

// A comma list of row marks; -1 (the empty list's mark) is left out.
std::vector<Variant> rowMarks(const QString& list)
{
    // "3, 5,-1" gives 3 and 5, and empty text gives no marks. One part that is not an integer
    // refuses the whole list.
    std::vector<Variant> out;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int mark = part.trimmed().toInt(&ok);
        if (!ok) refuse(QStringLiteral("行标记“%1”不是整数。").arg(part.trimmed()));
        if (mark != -1) out.push_back(Variant(mark));
    }
    return out;
}

// An empty list runs no statement, which also avoids an IN () without values. The table name goes
// into the SQL text, so callers pass literals, never input.
void setStops(ProcSql& sql, const char* table, const QString& billNo, const QString& list, int mark)
{
    const std::vector<Variant> marks = rowMarks(list);
    // Bounds the number of placeholders in one statement: 1200 marks go out as 500, 500 and 200.
    constexpr size_t Chunk = 500;
    for (size_t at = 0; at < marks.size(); at += Chunk) {
        const size_t n = std::min(Chunk, marks.size() - at);
        // The order must follow the placeholders: the new mark, kind and bill number, then the row
        // marks of this chunk.
        std::vector<Variant> args{Variant(mark), Variant(OrderKind), Variant(billNo)};
        args.insert(args.end(), marks.begin() + long(at), marks.begin() + long(at + n));
        QStringList holes;
        for (size_t i = 0; i < n; ++i) holes << QStringLiteral("?");
        sql.execute(QStringLiteral("UPDATE %1 SET StopUseMark = ? WHERE BlKindNo = ? AND BlNo = ? AND RowMark IN (%2)")
                        .arg(QLatin1String(table), holes.join(u',')),
                    std::span<const Variant>(args));
    }
}

// ---------------------------------------------------------------- linking

struct LinkVariant {
    const char* billKind;      // the candidate bills' kind
    const char* lines;         // their lines
    const char* lineOrder;     // the lines' field naming the order
    const char* item;          // product or service item of both lines
    const char* itemNames;     // the table naming the items, its name column
    const char* itemName;
    const char* orderLines;    // the order's lines of that item
    const char* orderNum;      // their ordered quantity
    const char* executed;      // their executed quantity
    // When set, the update of the order line has one more assignment and therefore one more
    // argument; linkBill must keep the two in step.
    bool amountExecuted;       // AddupTurnTxSum follows the executed quantity
    const char* returnsKind;   // returns subtracted from the linked deliveries; null: none
    const char* withoutLines;  // the refusal for an order without such lines; null: linked unchecked
    const char* messages[6];   // not contained, price, quantity, TxSum, UnTxSum, Tax
};

// One entry for each kind that can be linked, goods first and services second. The six messages
// must stay in the order linkRefusal numbers its checks, and linkBill uses the third, on quantity,
// by its index as well.
const LinkVariant variants[] = {
    {"TBC003", "TBC004", "ShiftToBN", "PrdWithinNo", "TAF068", "PrdNm", "TBB002", "MainNum", "AddupTurnNum", true, "TBC003_2", nullptr,
     {"销售订单中未包含待归集的商品。\r明细:%s", "销货单与销售订单单价不相等。\r明细:%s", "销货单数量大于销售订单数量。\r明细:%s",
      "销货单含税金额大于销售订单含税金额。\r明细:%s", "销货单未税金额大于销售订单未税金额。\r明细:%s", "销货单税额大于销售订单税额。\r明细:%s"}},
    {"TBC003_4", "TBC027", "ShiftToBlNo", "ServiceChargeNo", "TAF070", "ServiceChargeName", "TBB025", "Num", "AddupTurnInNum", false,
     nullptr, "销售订单没有服务收入明细，不能归集服务收入单。",
     {"订单中未包含待归集的服务收入。\r明细:%s", "服务收入单与销售订单单价不相等。\r明细:%s", "服务收入单数量大于销售订单数量。\r明细:%s",
      "服务收入单含税金额大于销售订单含税金额。\r明细:%s", "服务收入单未税金额大于销售订单未税金额。\r明细:%s",
      "服务收入单税额大于销售订单税额。\r明细:%s"}},
};

const LinkVariant& variantOf(const QString& kind)
{
    // The kind is matched without regard to case or outer blanks. The returned reference stays
    // valid, as the table lives as long as the program.
    for (const LinkVariant& v : variants)
        if (kind.trimmed().compare(QLatin1String(v.billKind), Qt::CaseInsensitive) == 0) return v;
    refuse(QStringLiteral("单据种类“%1”不能归集到销售订单。").arg(kind.trimmed()));
}

// NULL counts as zero, so lines without a price fall into one group at price 0.
Currency amountOf(const db::Cursor& c, int i) { return c.isNull(i) ? Currency() : c.value(i).toCurrency(); }

// Quantity and amounts of one item at one price.
struct Totals {
    QString name;
    // The order matches the select in addLines, the checks in linkRefusal and messages 2 to 5 of
    // the variant.
    Currency values[4]; // Num, TxSum, UnTxSum, Tax
};
using Groups = std::map<std::pair<QString, Currency>, Totals>;

// Adds (sign 1) or takes away (sign -1) the lines the select finds.
void addLines(ProcSql& sql, const LinkVariant& v, Groups& groups, const QString& condition, std::initializer_list<Variant> args,
              int sign)
{
    // The condition may refer to the line as L and to its bill as B, and its placeholders must
    // match args. Results are added to groups already there, so several calls build up one
    // balance.
    auto rows = sql.open(QStringLiteral("SELECT L.%1, N.%2, L.Price, L.Num, L.TxSum, L.UnTxSum, L.Tax FROM %3 L "
                                        "INNER JOIN TBC003 B ON B.BlKindNo = L.BlKindNo AND B.BlNo = L.BlNo "
                                        "LEFT OUTER JOIN %4 N ON N.%1 = L.%1 WHERE %5")
                             .arg(QLatin1String(v.item), QLatin1String(v.itemName), QLatin1String(v.lines),
                                  QLatin1String(v.itemNames), condition),
                         args);
    while (rows->next()) {
        // Item and price together form the key, so one item sold at two prices makes two groups,
        // and lines of equal price are summed.
        Totals& t = groups[{rows->getString(0).trimmed(), amountOf(*rows, 2)}];
        t.name = rows->isNull(1) ? rows->getString(0).trimmed() : rows->getString(1).trimmed();
        for (int i = 0; i < 4; ++i) t.values[i] += sign > 0 ? amountOf(*rows, 3 + i) : -amountOf(*rows, 3 + i);
    }
}

// The first refusal in the fixed order, empty when the bill fits the order.
QString linkRefusal(ProcSql& sql, const LinkVariant& v, const QString& orderNo, const QString& kind, const QString& billNo)
{
    // Builds what the order would carry with this bill: the bill's own lines, plus lines linked
    // earlier, less returns. linkBill has stamped the bill's head by now but not its lines, and
    // since byOrder looks at the lines' stamps, the bill is not counted twice.
    Groups linked;
    const QString byBill = QStringLiteral("B.BlKindNo = ? AND B.BlNo = ?");
    const QString byOrder = QStringLiteral("B.BlKindNo = ? AND L.ShiftToBlKindNo = 'TBB001' AND L.%1 = ?").arg(QLatin1String(v.lineOrder));
    addLines(sql, v, linked, byBill, {Variant(kind), Variant(billNo)}, 1);
    // Tested before the other lines are added, as only then does an empty map mean that this bill
    // has no lines.
    if (linked.empty()) return QStringLiteral("待归集的单据没有明细。");
    addLines(sql, v, linked, byOrder, {Variant(kind), Variant(orderNo)}, 1);
    if (v.returnsKind) {
        // Returns of this bill and of the deliveries linked before.
        const QString returns = QStringLiteral(
            "B.BlKindNo = ? AND (B.ShiftToBN = ? OR B.ShiftToBN IN (SELECT D.BlNo FROM TBC003 D WHERE D.BlKindNo = ? "
            "AND D.ShiftToBlKindNo = 'TBB001' AND D.ShiftToBN = ?))");
        addLines(sql, v, linked, returns, {Variant(QString::fromLatin1(v.returnsKind)), Variant(billNo), Variant(kind), Variant(orderNo)},
                 -1);
    }
    // The order's side, grouped by the same key so that the two maps can be compared.
    Groups ordered;
    auto rows = sql.open(QStringLiteral("SELECT %1, Price, %2, TxSum, UnTxSum, Tax FROM %3 WHERE BlNo = ?")
                             .arg(QLatin1String(v.item), QLatin1String(v.orderNum), QLatin1String(v.orderLines)),
                         {Variant(orderNo)});
    while (rows->next()) {
        Totals& t = ordered[{rows->getString(0).trimmed(), amountOf(*rows, 1)}];
        for (int i = 0; i < 4; ++i) t.values[i] += amountOf(*rows, 2 + i);
    }
    if (ordered.empty()) return v.withoutLines ? QString::fromUtf8(v.withoutLines) : QString();
    QStringList names[6];
    for (const auto& [key, t] : linked) {
        // First finds the item at whatever price. The map is sorted by item and then price, so
        // this is the item's lowest price.
        const Totals* order = nullptr;
        for (const auto& [okey, ot] : ordered)
            if (okey.first == key.first) {
                order = &ot;
                break;
            }
        if (!order) {
            names[0] << t.name;
            continue;
        }
        // The group of the exact price replaces it if there is one. With 10 ordered at 5.00 and 20
        // at 6.00, a linked 12 at 6.00 is held against 20 and fits; 12 at 5.50 is noted as a price
        // mismatch and held against the 10.
        if (auto same = ordered.find(key); same != ordered.end()) order = &same->second;
        else names[1] << t.name;
        // Equal is allowed, only more is refused. Quantity and the three amounts go to lists 2 to
        // 5.
        for (int i = 0; i < 4; ++i)
            if (t.values[i] > order->values[i]) names[2 + i] << t.name;
    }
    // Only the first list with entries is reported, so a price mismatch hides an excess quantity
    // found in the same run.
    for (int i = 0; i < 6; ++i)
        if (!names[i].isEmpty())
            return QStringLiteral("无法执行归集操作\r原因:") +
                   QString::fromUtf8(v.messages[i]).replace(QStringLiteral("%s"), names[i].join(QStringLiteral("  "))) +
                   QStringLiteral("。");
    return {};
}

// An order line while the bill is being placed. Its room is the quantity not yet executed, lowered
// in memory as bill lines are assigned, before anything is written.
struct OrderLine {
    int rowMark;
    QString item;
    Currency price, room;
};

// The order of steps matters: order row, claim of the bill, comparison of totals, placing,
// writing. The comparison relies on the bill's lines still being unstamped, and a refusal at any
// step gives up the claim made before it.
void linkBill(const ProcedureCall& call)
{
    requireOrderHandle(call, SalesOrderLinkHandle);
    const QString orderNo = textParam(call, "@OrderNo").trimmed();
    const QString kind = textParam(call, "@BlKindNo").trimmed();
    const QString billNo = textParam(call, "@BlNo").trimmed();
    // Refuses a kind that cannot be linked before a transaction is opened.
    const LinkVariant& v = variantOf(kind);
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    // The order's row first, as every writer of its executed quantities takes it.
    if (sql.execute(QStringLiteral("UPDATE TBB001 SET BlNo = BlNo WHERE BlNo = ?"), {Variant(orderNo)}) == 0)
        refuse(QStringLiteral("销售订单“%1”不存在。").arg(orderNo));
    auto order = sql.open(QStringLiteral("SELECT CAUnitNo, ComNo FROM TBB001 WHERE BlNo = ?"), {Variant(orderNo)});
    order->next();
    // Copied out of the cursor because the claim below requires the bill to have the same customer
    // and company as the order.
    const Variant customer(order->getString(0).trimmed()), company(order->getString(1).trimmed());
    order.reset();
    // The bill as it is now: a bill another session linked meanwhile is not linked again.
    if (sql.execute(QStringLiteral("UPDATE TBC003 SET ShiftToBlKindNo = 'TBB001', ShiftToBN = ? WHERE BlKindNo = ? AND BlNo = ? "
                                   "AND (ShiftToBN IS NULL OR ShiftToBN = '') AND BlProcStateNo = 'REA' AND CAUnitNo = ? "
                                   "AND ComNo = ?"),
                    {Variant(orderNo), Variant(kind), Variant(billNo), customer, company}) == 0)
        refuse(QStringLiteral("单据“%1”已关联到订单或不符合归集条件，不能归集。").arg(billNo));
    if (const QString refusal = linkRefusal(sql, v, orderNo, kind, billNo); !refusal.isEmpty()) refuse(refusal);

    std::vector<OrderLine> lines;
    // An ordered 10 with 4 executed leaves room 6. Sorting by RowNo settles which of several equal
    // lines is filled first.
    auto rows = sql.open(QStringLiteral("SELECT RowMark, %1, Price, ISNULL(%2, 0) - ISNULL(%3, 0) FROM %4 WHERE BlNo = ? ORDER BY RowNo")
                             .arg(QLatin1String(v.item), QLatin1String(v.orderNum), QLatin1String(v.executed),
                                  QLatin1String(v.orderLines)),
                         {Variant(orderNo)});
    while (rows->next())
        lines.push_back({int(rows->getInt64(0)), rows->getString(1).trimmed(), amountOf(*rows, 2), amountOf(*rows, 3)});
    rows.reset();
    auto billLines = sql.open(QStringLiteral("SELECT L.ID, L.%1, L.Price, L.Num, N.%2 FROM %3 L LEFT OUTER JOIN %4 N ON N.%1 = L.%1 "
                                             "WHERE L.BlKindNo = ? AND L.BlNo = ? ORDER BY L.RowNo")
                                  .arg(QLatin1String(v.item), QLatin1String(v.itemName), QLatin1String(v.lines),
                                       QLatin1String(v.itemNames)),
                              {Variant(kind), Variant(billNo)});
    // The writes are collected first and carried out once every bill line has found a place and
    // the cursor is closed.
    struct Placed {
        Variant id;
        int rowMark;
        Currency num;
    };
    std::vector<Placed> placed;
    while (billLines->next()) {
        const QString item = billLines->getString(1).trimmed();
        const Currency price = amountOf(*billLines, 2), num = amountOf(*billLines, 3);
        // A bill line goes whole to one order line and is never split. If the order has lines of 4
        // and 4 at 5.00 and one of 10 at 6.00, a bill with 3, 3 and 2 at 5.00 puts the threes on
        // the first two; the 2 no longer fits in their room of 1 each and goes to the line at
        // 6.00.
        OrderLine* target = nullptr;
        // The line of the same price first, then any of the item, each by row number.
        for (bool samePrice : {true, false}) {
            for (OrderLine& l : lines)
                if (l.item == item && (!samePrice || l.price == price) && l.room >= num) {
                    target = &l;
                    break;
                }
            if (target) break;
        }
        // Can happen although the totals fit, when no single line has room for the whole quantity.
        if (!target) {
            const QString name = billLines->isNull(4) ? item : billLines->getString(4).trimmed();
            refuse(QStringLiteral("无法执行归集操作\r原因:") + QString::fromUtf8(v.messages[2]).replace(QStringLiteral("%s"), name) +
                   QStringLiteral("。"));
        }
        // Makes the next bill line see what this one has used up.
        target->room -= num;
        placed.push_back({billLines->value(0), target->rowMark, num});
    }
    billLines.reset();
    // A write the database fails is reported as the link failing, all of it undone.
    const auto written = [&sql](const QString& text, std::span<const Variant> args) {
        // Only failures of the statement itself get this general message. The refusal for a wrong
        // row count is thrown outside the lambda and keeps its own text.
        try {
            return sql.execute(text, args);
        } catch (const std::exception&) {
            refuse(QStringLiteral("设置失败!"));
        }
    };
    for (const Placed& p : placed) {
        const Variant linkArgs[] = {Variant(orderNo), Variant(p.rowMark), p.id};
        written(QStringLiteral("UPDATE %1 SET ShiftToBlKindNo = 'TBB001', %2 = ?, ShiftToBlRowMark = ? WHERE ID = ?")
                    .arg(QLatin1String(v.lines), QLatin1String(v.lineOrder)),
                linkArgs);
        // The amount is worked out from the new quantity, so the increment is added here as well:
        // the assignment reads the executed quantity as it was before the update. At price 5.00
        // with 3 executed and 2 added it becomes 25.00.
        const QString amount = v.amountExecuted
                                   ? QStringLiteral(", AddupTurnTxSum = ROUND(ISNULL(Price, 0) * (ISNULL(%1, 0) + ?), 2)").arg(QLatin1String(v.executed))
                                   : QString();
        // Arguments in placeholder order: the increment, the increment again if the amount is
        // updated, order and row mark, and last the increment for the limit. With 10 ordered and 8
        // executed, adding 3 fails 10 >= 11, no row changes and the link is refused.
        std::vector<Variant> args{Variant(p.num)};
        if (v.amountExecuted) args.push_back(Variant(p.num));
        args.insert(args.end(), {Variant(orderNo), Variant(p.rowMark), Variant(p.num)});
        // An increment, its limit checked in the same statement.
        if (written(QStringLiteral("UPDATE %1 SET %2 = ISNULL(%2, 0) + ?%3 WHERE BlNo = ? AND RowMark = ? "
                                   "AND ISNULL(%4, 0) >= ISNULL(%2, 0) + ?")
                        .arg(QLatin1String(v.orderLines), QLatin1String(v.executed), amount, QLatin1String(v.orderNum)),
                    std::span<const Variant>(args)) != 1)
            refuse(QStringLiteral("无法执行归集操作\r原因:") + QString::fromUtf8(v.messages[2]).replace(QStringLiteral("%s"), QString()) +
                   QStringLiteral("。"));
    }
    tx.commit();
}

} // namespace

// The parameter names must match those the handlers read.
std::vector<ProcedureDefinition> salesOrderActionProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("SetSalesOrderStops"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@GoodsStops", ftString, 8000), input("@GoodsReleases", ftString, 8000),
                    input("@ServiceStops", ftString, 8000), input("@ServiceReleases", ftString, 8000)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireOrderHandle(call, SalesOrderStopHandle);
                       const QString billNo = textParam(call, "@BlNo").trimmed();
                       ProcSql sql(call.connection());
                       db::Transaction tx(call.connection());
                       // Stops are written before releases for each table, so a row mark sent in
                       // both lists ends up released.
                       setStops(sql, "TBB002", billNo, textParam(call, "@GoodsStops"), 1);
                       setStops(sql, "TBB002", billNo, textParam(call, "@GoodsReleases"), 0);
                       setStops(sql, "TBB025", billNo, textParam(call, "@ServiceStops"), 1);
                       setStops(sql, "TBB025", billNo, textParam(call, "@ServiceReleases"), 0);
                       tx.commit();
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // linkBill commits by itself, so the return value is set only once the link stands.
    out.push_back({QStringLiteral("LinkBillToSalesOrder"),
                   {returnValue(), input("@OrderNo", ftString, 30), input("@BlKindNo", ftString, 20), input("@BlNo", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       linkBill(call);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
