#pragma once
// The month ends of the business areas, done by the server: "CloseMonth;1"
// and "ReopenMonth;1" with @Area, @ComNo, @YearFen and @MonthFen. Each takes
// the company's row of the month in TCC004 by its unique key inside one
// transaction behind a lock on the company; a month closes only after the one
// before it (the first from the area's start date), only the latest closed
// month reopens, and a month the general ledger has closed does not reopen.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> areaClosingProcedures();

} // namespace orvia::procedures
