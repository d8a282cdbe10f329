#pragma once
// The apportioned unit costs of the home-made products (TEC013), per company
// and month: "TEC013Rates;1" (@ComNo, @YearMonth any day of the month) lists
// every home-made finished product and part in use with its routing's
// standard hours, the month's qualified receipts, and its rates of the month,
// else those of its latest earlier month (HasRow telling which);
// "TEC013Save;1" (@ComNo, @YearMonth, @PrdWithinNo, @Cost, @Charge) writes a
// product's rates of the month, adding its row or changing the one there.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> apportionmentProcedures();

} // namespace orvia::procedures
