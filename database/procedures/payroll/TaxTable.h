#pragma once
// "RAC057_1" (@TaxrateKind, @Mode): queued in the tax table's save. After an
// append or edit ("SAVED") the levels must rise strictly in limit and rate from
// 0 without a gap, and every quick deduction is written again from them:
// D(L) = sum over k = 1 .. L-1 of (rate_L - rate_k) x (limit_k - limit_k-1),
// each product rounded half to even to four decimals; levels 0 and 1 deduct
// nothing. Before a delete ("DELETE", @Level) only the highest level may go.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> taxTableProcedures();

} // namespace orvia::procedures
