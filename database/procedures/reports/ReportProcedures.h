#pragma once
// The result procedures of the standard reports of the account set.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

// "RptExteriorUnits;1" (@EmptyRun): the external units with their area,
// kind and state, one row each, as the external-unit report groups them.
std::vector<ProcedureDefinition> reportProcedures();

} // namespace orvia::procedures
