#pragma once
// The expense statistics reports' procedures:
//   "RCA004Ex" (@Where, @ViewName, @DateKind): the expense claims of the
//     report's temporary table (rows of vca004_BX) that meet the condition
//     (report terms, every value bound) and the operator's limits of the
//     report "TCA004Report", by day and claim; @DateKind 1 dates them by the
//     day they were handed in (RenderAccountDt), else by the day the expense
//     arose (pDt).

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> expenseReportProcedures();

} // namespace orvia::procedures
