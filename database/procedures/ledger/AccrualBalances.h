#pragma once
// "RCC026_JTFYYE;1" (@ComNo the companies, @UpperMonth a day of the last
// month, @Subjects the accrual subjects, @SumKind): the approved accruals up
// to the end of the month and the approved claims on accrual subjects set
// against them, a row each with the month as "yyyy-mm" (YearMonth) and the
// balance it leaves (RealJTFYSum: accrued less claimed). Companies and
// subjects come as codes one a line, never as SQL; a chosen subject brings
// the subjects under it. No company, no month or no subject: no bound by it.
// @SumKind says which groups the report shows (0 none, 1 company, 2 subject,
// 3 both); the rows are the same for all.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> accrualBalanceProcedures();

} // namespace orvia::procedures
