#pragma once
// "RCD006_Dept" (@Where, @ViewName): the depreciation cost statistics, the
// depreciation rows of the units with their company, department, employee,
// type and asset (view VCD006_Dept) that pass the report's terms and the
// operator's companies and departments of the report.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures::assets {

ProcedureDefinition depreciationCostProcedure();

} // namespace orvia::procedures::assets
