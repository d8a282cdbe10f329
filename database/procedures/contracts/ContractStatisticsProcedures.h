#pragma once
// The contract statistics reports' procedure "RBC046" (@Where, @ViewName):
// the contracts its form put into the report's temporary table that meet the
// condition (report terms whose values are bound, never run), by signing day
// and contract number. Whatever the terms say, an operator sees only the
// companies, departments and employees his restriction of the report's
// object allows.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> contractStatisticsProcedures();

} // namespace orvia::procedures
