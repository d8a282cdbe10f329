#pragma once
// "RCE002" (@BlNo, @SplitIncomeID): keeps the split marks of a bill's income rows
// in step with its pieces, run in the save's batch after the rows and by the split
// dialog. A piece ("F") whose row is gone goes too; a row with pieces is marked
// "T" and one without loses the mark; the pieces of a row (of every split row of
// the bill when no row is named) must add up to its amount, else the call fails
// and the batch with it.
//
// "SaveIncomeSplit" (@IncomeID, @Pieces, @Msg out): the split dialog's save in one
// call: the pieces "income ID|company|yyyy-MM-dd|amount;..." (an empty ID for a new
// piece) replace the row's pieces; granted pieces stay as they are; then the marks
// as "RCE002" keeps them. A refusal in @Msg leaves the row as it was.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> incomeSplitProcedures();

} // namespace orvia::procedures
