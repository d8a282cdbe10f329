#pragma once
// "调增成本等于调减核算成本": the increase lines of an adjustment carry exactly
// the accounting cost (plan price) of what its decrease lines take out. The
// quantities count as they are, fractions included; the cost is made to the
// cent once over the whole decrease side, and the last increase line takes
// whatever the other increase lines leave of it, so that the two sides agree
// to the cent.

#include "platform/core/Currency.h"

#include <vector>

namespace orvia::modules::lending {

struct TPricedQuantity {
    double num = 0;
    Currency price;
};

// Σ quantity × price over the lines, to the cent.
Currency CostOf(const std::vector<TPricedQuantity>& lines);

// The cost of the last increase line: what is left of `target` after the other increase lines' costs.
Currency LastIncreaseCost(Currency target, const std::vector<Currency>& otherIncreaseCosts);

} // namespace orvia::modules::lending
