#include "modules/lending/adjustments/CostEqualisation.h"

#include <cmath>

namespace orvia::modules::lending {

Currency CostOf(const std::vector<TPricedQuantity>& lines)
{
    // Summed in the quantities' own precision (four places) times the price's, rounded once at the end.
    long double total = 0;
    for (const TPricedQuantity& l : lines) total += static_cast<long double>(std::round(l.num * 10000.0) / 10000.0) * l.price.toDouble();
    return Currency::fromDouble(static_cast<double>(total)).rounded(2);
}

Currency LastIncreaseCost(Currency target, const std::vector<Currency>& otherIncreaseCosts)
{
    Currency left = target;
    for (const Currency& c : otherIncreaseCosts) left = left - c.rounded(2);
    return left;
}

} // namespace orvia::modules::lending
