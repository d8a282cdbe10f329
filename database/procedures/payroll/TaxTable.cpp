/*
 * Checks the levels of one tax rate kind after a save and rewrites their quick deductions, or
 * decides whether a level may be deleted. DELETE mode only looks for higher levels; another mode
 * goes to refresh, which reads the levels in order, refuses a broken table and only then writes.
 * Rates are held in millionths and money in ten-thousandths, so each product is exact until its
 * one rounding.
 */
#include "database/procedures/payroll/TaxTable.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <cmath>

namespace orvia::procedures {

namespace {

// A Currency carries four decimals, so times 100 gives six: 0.03 is 300 scaled and 30000 here.
int64_t millionths(const Variant& v)
{
    if (v.type() == VarType::Double) return std::llround(v.toDouble() * 1e6);
    if (v.type() == VarType::Currency) return v.toCurrency().scaled() * 100;
    return std::llround(v.toString().trimmed().toDouble() * 1e6);
}

// a / b rounded half to even.
int64_t halfEven(__int128 a, __int128 b)
{
    __int128 q = a / b;
    const __int128 r = a % b, away = r < 0 ? -r : r;
    // The division cuts towards zero, so the correction steps away from zero: 25/10 stays 2, 35/10
    // becomes 4, -35/10 becomes -4. b must be positive.
    if (away * 2 > b || (away * 2 == b && q % 2 != 0)) q += a < 0 ? -1 : 1;
    return int64_t(q);
}

QString refresh(ProcSql& sql, int kind)
{
    struct Row {
        int64_t id;
        int level;
        Currency limit;
        int64_t rate;
    };
    std::vector<Row> rows;
    auto c = sql.open(QStringLiteral("SELECT ID, TaxrateLeveled, IncomeUpperLimit, Taxrate FROM TAC057 WHERE TaxrateKind = ? ORDER BY TaxrateLeveled"),
                      {Variant(kind)});
    while (c->next())
        rows.push_back({c->getInt64(0), int(c->getInt64(1)), c->isNull(2) ? Currency() : c->getCurrency(2), c->isNull(3) ? 0 : millionths(c->value(3))});
    c.reset();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows come sorted by level, so level and index must agree: 0, 1, 3 fails at the third
        // row, as does a duplicate.
        if (rows[i].level != int(i)) return QStringLiteral("税率级别必须从0开始连续编排！");
        if (i > 0 && (rows[i].limit < rows[i - 1].limit || rows[i].rate < rows[i - 1].rate))
            return QStringLiteral("收入上限值、税率只能介于其相邻级别值之间！");
    }
    for (size_t l = 0; l < rows.size(); ++l) {
        int64_t deduction = 0; // scaled by 10^4
        for (size_t k = 1; k < l; ++k) {
            // With limits 0 and 1500 at levels 0 and 1, and rates 0.03 and 0.10 at levels 1 and 2,
            // level 2 gets 70000 x 15000000 / 1000000 = 1050000, that is 105.
            const __int128 product = __int128(rows[l].rate - rows[k].rate) * (rows[k].limit - rows[k - 1].limit).scaled(); // 10^10
            deduction += halfEven(product, 1000000);
        }
        sql.executeDeferred(QStringLiteral("UPDATE TAC057 SET SCalcDSum = ? WHERE ID = ?"), {Variant(Currency::fromScaled(deduction)), Variant(rows[l].id)});
    }
    return {};
}

} // namespace

std::vector<ProcedureDefinition> taxTableProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("RAC057_1"),
                               {returnValue(), input("@TaxrateKind", ftInteger), input("@Mode", ftString, 10), input("@Level", ftInteger)},
                               [](ProcSql& sql, const ProcedureCall& call) -> QString {
                                   const int kind = textParam(call, "@TaxrateKind").toInt();
                                   if (textParam(call, "@Mode").trimmed().compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) {
                                       // A level's sum uses only itself and lower levels, so
                                       // removing the highest leaves the other deductions valid
                                       // and nothing is recalculated.
                                       const bool higher = bool(sql.scalar(QStringLiteral("SELECT 1 FROM TAC057 WHERE TaxrateKind = ? AND TaxrateLeveled > ?"),
                                                                           {Variant(kind), Variant(textParam(call, "@Level").toInt())}));
                                       return higher ? QStringLiteral("不能删除当前记录。如果要删除，请先删除税率级别比当前记录税率级别大的记录！") : QString();
                                   }
                                   return refresh(sql, kind);
                               }));
    return out;
}

} // namespace orvia::procedures
