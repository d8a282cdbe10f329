#pragma once
// "CheckCostAdjustment;1" (@BlNo): refuses a stock cost adjustment (TBC041)
// that adjusts a product another adjustment of the same company already
// adjusts in the same period: the same month for a company costed by month,
// the same day for one costed by moving average. With per-depot costing a
// bill of a depot meets the bills of that depot and those without a depot;
// a bill without a depot meets every bill of its company. The rule queues it
// inside the save's batch after the bill is written; the company's row is
// taken first, so that two sessions saving at once see each other's bill.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> costAdjustmentCheckProcedures();

} // namespace orvia::procedures
