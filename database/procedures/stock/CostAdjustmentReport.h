#pragma once
// "RBC041;1" (@ViewName, @Where, @DutyDeptLevels, @Depts, @DutyMen): the
// lines of the stock cost adjustments in the report's temporary table that
// meet the condition, by date, bill and line, each with the stock and cost it
// replaces (the latest balance before the bill takes effect, as the bill's
// form reads it) and what the new unit cost makes of them. The department
// and responsible-person choices arrive as terms of @Where; the other three
// parameters are accepted for the callers that send them.
//
// "GetReplacedStockCost;1" (@ComNo, @DepotNo, @Day, @PrdWithinNo; out @Num,
// @CostSum): the same balance for one product, as the bill's lines show it
// while they are typed.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> costAdjustmentReportProcedures();

} // namespace orvia::procedures
