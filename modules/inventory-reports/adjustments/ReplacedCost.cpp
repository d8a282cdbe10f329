/*
 * Looks up the stock and cost an adjustment replaces and works out a line's figures from them.
 * Balances and costing marks are read from the server on first use and kept until forget or a
 * change of connection, so repeated recalculations of a line cost no further call.
 */
#include "modules/inventory-reports/adjustments/ReplacedCost.h"

#include "framework/data/bills/BillSql.h"

namespace orvia::modules::inventory_reports {

void TReplacedCosts::setConnection(TADOConnection* connection)
{
    // The same connection keeps the cache, so this may be called before each use.
    if (connection != m_connection) forget();
    m_connection = connection;
}

void TReplacedCosts::forget()
{
    m_marks.clear();
    m_costs.clear();
}

const TCalCostMarks& TReplacedCosts::marksOf(const QString& company)
{
    auto at = m_marks.find(company);
    if (at == m_marks.end()) at = m_marks.insert(company, m_connection && !company.isEmpty() ? GetCalCostMark(*m_connection, company) : TCalCostMarks{});
    // The reference points into the hash; a later insert or forget may end it, so don't keep it.
    return *at;
}

TReplacedCost TReplacedCosts::of(const QString& company, const QString& depot, const DateTime& day, const QString& product)
{
    // The time of day is cut off, so two times on one day share an entry.
    const QString key = QStringList{company, depot, day.datePart().toString(), product}.join(u'\t');
    auto at = m_costs.find(key);
    if (at == m_costs.end()) at = m_costs.insert(key, read(company, depot, day, product));
    return *at;
}

TReplacedCost TReplacedCosts::read(const QString& company, const QString& depot, const DateTime& day, const QString& product)
{
    if (!m_connection || company.isEmpty() || product.isEmpty()) return {};
    // The server reads the balance as the report does, so that both show the same.
    auto proc = bills::callProcedure(*m_connection, QStringLiteral("GetReplacedStockCost;1"),
                                     {{QStringLiteral("@ComNo"), company},
                                      {QStringLiteral("@DepotNo"), depot},
                                      {QStringLiteral("@Day"), Variant(day.datePart())},
                                      {QStringLiteral("@PrdWithinNo"), product}});
    const auto value = [&](const char* name) {
        const Variant v = proc->Parameters().ParamByName(QString::fromLatin1(name)).Value;
        return v.isEmpty() ? 0.0 : v.toDouble();
    };
    return {value("@Num"), value("@CostSum")};
}

// With 10 held at a cost of 50 and a new price of 6: FinCost 5, AdjPrice 1, KCCostSum 50,
// AdjCostSum 60, AdjustCostLose 10. Without a balance, AdjPrice is the new price itself and the
// others stay 0.
TAdjustmentFigures FiguresOf(const TReplacedCost& held, double adjCostPrice, bool found)
{
    TAdjustmentFigures f;
    f.AdjPrice = adjCostPrice;
    if (!found) return f;
    f.KCNum = held.num;
    f.FinCost = held.costPrice();
    f.AdjPrice = adjCostPrice - f.FinCost;
    f.KCCostSum = f.FinCost * held.num;
    f.AdjCostSum = adjCostPrice * held.num;
    f.AdjustCostLose = adjCostPrice * held.num - held.costSum;
    return f;
}

} // namespace orvia::modules::inventory_reports
