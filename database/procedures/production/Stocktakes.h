#pragma once
// The server's side of an auxiliary-material stocktake's save (TEC008, in
// its batch after the lines are written: "TEC008Saved;1", @BlNo): the count
// is of a month (its first day, and YearMonth yyyymm) and once per company,
// department and month (also the table's unique key); each line gets the
// month's book figures, the previous count's end stock as its start and what
// the department drew in the month net of its returns, and the actual
// consumption start + drawn - end when an end stock was counted.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> stocktakeProcedures();

} // namespace orvia::procedures
