/*
 * Spreads a service quantity over calendar months in whole cents and checks such a plan against
 * its lines. BuildPlan takes the month count from its caller and splits a line's quantity through
 * SplitQuantity; FirstUnplannedLine adds the rows up again by item.
 */
#include "modules/sales/services/ExecutionPlan.h"

#include "modules/sales/common/SalesAmounts.h"

namespace orvia::modules::sales {

int CountPlanMonths(const QDate& start, const QDate& end)
{
    if (!start.isValid() || !end.isValid() || start > end) return 0;
    // November 2023 to February 2024 gives 12 + 2 - 11 + 1 = 4 months.
    return 12 * (end.year() - start.year()) + end.month() - start.month() + 1;
}

QuantitySplit SplitQuantity(int months, Currency quantity)
{
    if (months <= 0) return {quantity, quantity};
    constexpr int64_t Cent = Currency::Scale / 100;
    // Cut, not rounded, to the cent.
    const int64_t share = quantity.scaled() / months / Cent * Cent;
    // 10.00 over 3 months gives 3.33 a month; 0.01 is left over, so the last month gets 3.34.
    const Currency monthly = Currency::fromScaled(share);
    const Currency rest = RoundToCent(quantity - Currency::fromScaled(share * months));
    return {monthly, monthly + rest};
}

std::vector<PlanRow> BuildPlan(const QDate& start, int months, const std::vector<PlanLine>& lines)
{
    std::vector<PlanRow> out;
    for (const PlanLine& l : lines) {
        if (l.item.trimmed().isEmpty()) break;
        const QuantitySplit split = SplitQuantity(months, l.num);
        for (int i = 0; i < months; ++i) {
            // From a November start the third month is 13, which becomes month 1 of the next year.
            const int at = start.month() + i;
            out.push_back({l.item, start.year() + (at - 1) / 12, (at - 1) % 12 + 1, i == months - 1 ? split.last : split.share});
        }
    }
    return out;
}

int FirstUnplannedLine(const std::vector<PlanLine>& lines, const std::vector<PlanRow>& plan)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        Currency total;
        for (const PlanRow& r : plan)
            if (r.item == lines[i].item) total += r.quantity;
        if (total != lines[i].num) return int(i);
    }
    return -1;
}

} // namespace orvia::modules::sales
