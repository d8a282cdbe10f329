/*
 * Reads an order's rows and the bills that refer to it back from the database and returns the text
 * of the first reason to refuse a save or delete, or an empty string. The registered procedure
 * hands its two parameters to salesOrderRefusal, which picks either the delete check or the three
 * save checks. Nothing is written or locked here, so the answer depends on running at the right
 * point of the caller's batch: after the changed rows are stored, but before deleted ones go.
 */
#include "database/procedures/sales/SalesOrderChecks.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"

namespace orvia::procedures {

namespace {

// Asked before SQL is built from table and column names, because a statement naming a missing
// column would fail instead of finding no rows. One unknown column is enough for the answer to be
// false, and the caller then passes over that table.
bool hasColumns(const char* table, std::initializer_list<const char*> columns)
{
    const schema::Table* t = schema::Schema::accountSet().table(QLatin1String(table));
    if (!t) return false;
    for (const char* c : columns)
        if (!t->column(QLatin1String(c))) return false;
    return true;
}

// The account set's wording of a phrase, ours when it has none; "%d" and "%s" take the argument.
QString phrase(ProcSql& sql, int no, const char* fallback, const QString& argument = {})
{
    // A missing row, a null and a blank phrase all lead to the fallback.
    const auto text = sql.scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = ?"), {Variant(no)});
    QString out = text && !text->isNull() && !text->toString().trimmed().isEmpty() ? text->toString().trimmed()
                                                                                 : QString::fromUtf8(fallback);
    // Replaces the first occurrence of each mark: "第%d行" with argument "3" becomes "第3行". An empty
    // argument simply removes the mark.
    for (const char* mark : {"%d", "%s"})
        if (const int at = out.indexOf(QLatin1String(mark)); at >= 0) out.replace(at, 2, argument);
    return out;
}

// An executed line of the order that its executing bill no longer finds as it was.
struct ExecutingLines {
    const char* table;     // the executing bill's lines
    const char* billField; // its field naming the order
    const char* itemField; // the product or service of both lines
    const char* orderLines;
};
// Goods bills are matched to order lines by product, service bills by service. The entries must
// stay constant names, since they are put into the SQL text; only the order number is bound.
constexpr ExecutingLines executing[] = {
    {"TBC004", "ShiftToBN", "PrdWithinNo", "TBB002"},
    {"TBC010", "ShiftToBN", "PrdWithinNo", "TBB002"},
    {"TBC027", "ShiftToBlNo", "ServiceChargeNo", "TBB025"},
};

QString changedExecutedLine(ProcSql& sql, const QString& billNo)
{
    for (const ExecutingLines& e : executing) {
        if (!hasColumns(e.table, {e.billField, e.itemField, "ShiftToBlKindNo", "ShiftToBlRowMark"})) continue;
        auto rows = sql.open(QStringLiteral("SELECT O.RowMark, O.%3 FROM %1 L LEFT OUTER JOIN %4 O ON O.BlNo = L.%2 "
                                            "AND O.RowMark = L.ShiftToBlRowMark WHERE L.ShiftToBlKindNo = 'TBB001' AND L.%2 = ? "
                                            "AND (O.RowMark IS NULL OR O.%3 IS NULL OR O.%3 <> L.%3)")
                                 .arg(QLatin1String(e.table), QLatin1String(e.billField), QLatin1String(e.itemField),
                                      QLatin1String(e.orderLines)),
                             {Variant(billNo)});
        if (!rows->next()) continue;
        // A null RowMark can only come from the failed join, which tells a removed line from one
        // with another item.
        if (rows->isNull(0)) return QStringLiteral("订单中已执行的明细不能删除！");
        return QStringLiteral("订单中已执行的明细不能更换商品或服务项目！");
    }
    return {};
}

QString belowExecuted(ProcSql& sql, const QString& billNo)
{
    // Lines with nothing delivered are left out first, so their quantity isn't judged. Ordered 5
    // with 8 delivered is refused, ordered 8 with 8 delivered passes. The lowest row number is the
    // one reported.
    auto goods = sql.open(QStringLiteral("SELECT RowNo FROM TBB002 WHERE BlNo = ? AND ISNULL(AddupTurnNum, 0) <> 0 "
                                         "AND ISNULL(MainNum, 0) < ISNULL(AddupTurnNum, 0) ORDER BY RowNo"),
                          {Variant(billNo)});
    if (goods->next())
        return phrase(sql, 8057, "第%d行商品的订货数量小于已出货数量，请重新输入！", goods->isNull(0) ? QString() : goods->getString(0));
    auto services = sql.open(QStringLiteral("SELECT RowNo FROM TBB025 WHERE BlNo = ? AND ISNULL(AddupTurnInNum, 0) <> 0 "
                                            "AND ISNULL(Num, 0) < ISNULL(AddupTurnInNum, 0) ORDER BY RowNo"),
                             {Variant(billNo)});
    if (services->next())
        return QStringLiteral("第%1行服务的数量小于已执行数量，请重新输入！").arg(services->isNull(0) ? QString() : services->getString(0));
    return {};
}

QString crossCompany(ProcSql& sql, const QString& billNo)
{
    if (!hasColumns("TBC003", {"ShiftToBlKindNo", "ShiftToBN", "ComNo"})) return {};
    // Only the existence of a row counts, not its value. A null StrideComOrderMark is read as 0,
    // so such an order is checked; a null ComNo on either side never compares as different.
    const bool other = bool(sql.scalar(QStringLiteral("SELECT 1 FROM TBC003 B INNER JOIN TBB001 O ON O.BlNo = B.ShiftToBN "
                                                      "WHERE B.ShiftToBlKindNo = 'TBB001' AND O.BlNo = ? "
                                                      "AND ISNULL(O.StrideComOrderMark, 0) = 0 AND B.ComNo <> O.ComNo"),
                                       {Variant(billNo)}));
    return other ? QStringLiteral("已存在跨公司销货或服务！") : QString();
}

// A kind of bill that can be made from an order; the caption is what the operator reads in the
// refusal.
struct TakingBills {
    const char* table;
    const char* billField;
    const char* caption;
};
constexpr TakingBills taking[] = {
    {"TBC003", "ShiftToBN", "销售单据"},
    {"TBC009", "ShiftToBN", "借出单"},
    {"TBA001", "ShiftToBlNo", "采购订单"},
};

QString takenOrExecuted(ProcSql& sql, const QString& billNo)
{
    // Execution totals are asked first. When both are zero or null the search goes on, and a bill
    // that merely names the order still blocks the delete.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TBB002 WHERE BlNo = ? AND ISNULL(AddupTurnNum, 0) <> 0"), {Variant(billNo)}) ||
        sql.scalar(QStringLiteral("SELECT 1 FROM TBB025 WHERE BlNo = ? AND ISNULL(AddupTurnInNum, 0) <> 0"), {Variant(billNo)}))
        return QStringLiteral("该销售订单已有执行记录，不能删除！");
    for (const TakingBills& t : taking) {
        if (!hasColumns(t.table, {t.billField, "ShiftToBlKindNo", "BlNo"})) continue;
        auto rows = sql.open(QStringLiteral("SELECT BlNo FROM %1 WHERE ShiftToBlKindNo = 'TBB001' AND %2 = ? ORDER BY BlNo")
                                 .arg(QLatin1String(t.table), QLatin1String(t.billField)),
                             {Variant(billNo)});
        if (rows->next())
            return QStringLiteral("该销售订单已被%1“%2”引用，不能删除！").arg(QString::fromUtf8(t.caption), rows->getString(0).trimmed());
    }
    return {};
}

} // namespace

QString salesOrderRefusal(ProcSql& sql, const QString& billNo, const QString& mode)
{
    const QString no = billNo.trimmed();
    if (no.isEmpty()) return {};
    // Only DELETE, in any letter case, selects the delete check; every other mode, an empty one
    // included, gets the save checks.
    if (mode.trimmed().compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) return takenOrExecuted(sql, no);
    // The first refusal ends the loop, so the quantity message wins over a changed line, and that
    // over a company mismatch.
    for (const auto& check : {belowExecuted, changedExecutedLine, crossCompany})
        if (QString refusal = check(sql, no); !refusal.isEmpty()) return refusal;
    return {};
}

std::vector<ProcedureDefinition> salesOrderCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckSalesOrderLines"),
                               {returnValue(), input("@BlNo", ftString, 30), input("@Mode", ftString, 10)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   return salesOrderRefusal(sql, textParam(call, "@BlNo"), textParam(call, "@Mode"));
                               }));
    return out;
}

} // namespace orvia::procedures
