/*
 * Decides whether a planned-price bill clashes with another one and registers that decision as a
 * procedure. plannedPriceRefusal reads the bill back from the tables, locks the depot's row, then
 * counts clashing bills in two passes and stops at the first hit. The lock has to come before the
 * counts and lasts no longer than the surrounding transaction, so the call belongs inside the one
 * that saves the bill.
 */
#include "database/procedures/sales/PlannedPriceChecks.h"

#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {
const QString Kind = QStringLiteral("TBB018");
}

QString plannedPriceRefusal(ProcSql& sql, const QString& billNo)
{
    const QString no = billNo.trimmed();
    auto bill = sql.open(QStringLiteral("SELECT ChangePriceDt, AdjCloseDt, ComNo, DepotNo FROM TBB018 WHERE BlNo = ?"), {Variant(no)});
    // A bill that is not found or has no start date has nothing to compare and passes.
    if (!bill->next() || bill->isNull(0)) return {};
    const Variant start = bill->value(0);
    const Variant end = bill->isNull(1) ? start : bill->value(1);
    const Variant company = bill->value(2), depot = bill->value(3);
    // Savers of one depot's prices wait for each other here, so the later one reads what the earlier committed.
    sql.execute(QStringLiteral("UPDATE TAF062 SET DepotNo = DepotNo WHERE DepotNo = ?"), {depot});
    // Lines with a null or zero TxPlanPrice are left out. A product without a TAF068 row is named
    // by its number.
    auto rows = sql.open(QStringLiteral("SELECT R.PrdWithinNo, P.PrdNm FROM TBB019 R LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = R.PrdWithinNo "
                                        "WHERE R.BlNo = ? AND ISNULL(R.TxPlanPrice, 0) <> 0 ORDER BY R.RowNo, R.ID"),
                         {Variant(no)});
    std::vector<std::pair<Variant, QString>> products;
    while (rows->next()) products.emplace_back(rows->value(0), rows->isNull(1) ? rows->getString(0).trimmed() : rows->getString(1).trimmed());
    for (const auto& [product, name] : products) {
        const auto sameDay = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TBB018 M INNER JOIN TBB019 R ON R.BlNo = M.BlNo "
                                                       "WHERE M.BlNo <> ? AND M.ChangePriceDt = ? AND R.PrdWithinNo = ? AND M.ComNo = ? AND M.DepotNo = ?"),
                                        {Variant(no), start, product, company, depot});
        if (sameDay && sameDay->toInt64() > 0) return QStringLiteral("在当前录入的调价日期中,\r'%1'商品已经调整过").arg(name);
    }
    // This pass begins once all products are through the first, so the message that names a
    // product wins when both would apply.
    for (const auto& [product, name] : products) {
        // Both end days count as inside: a bill from 10 to 20 March meets one from 20 to 31 March.
        // Another bill without an end date is tested by its start day alone. The company is not
        // compared here.
        const auto meets = sql.scalar(
            QStringLiteral("SELECT COUNT(*) FROM TBB019 R INNER JOIN TBB018 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo "
                           "WHERE M.BlKindNo = ? AND M.BlNo <> ? AND M.DepotNo = ? AND R.PrdWithinNo = ? AND ("
                           "(M.AdjCloseDt IS NOT NULL AND M.ChangePriceDt <= ? AND M.AdjCloseDt >= ?) OR "
                           "(M.AdjCloseDt IS NULL AND M.ChangePriceDt >= ? AND M.ChangePriceDt <= ?))"),
            {Variant(Kind), Variant(no), depot, product, end, start, start, end});
        if (meets && meets->toInt64() > 0) return QStringLiteral("存在对应调价区间的调价单，不能保存！");
    }
    return {};
}

std::vector<ProcedureDefinition> plannedPriceCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckPlannedPriceBill"),
                               {returnValue(), input("@BlNo", ftString, 20), input("@Mode", ftString, 10)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   // Any other mode, an empty one included, runs the check.
                                   if (textParam(call, "@Mode").trimmed().compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0)
                                       return QString();
                                   return plannedPriceRefusal(sql, textParam(call, "@BlNo"));
                               }));
    return out;
}

} // namespace orvia::procedures
