#pragma once
// The server's side of an expense budget's adjustment bill (TCA010 with its
// lines TCA011), each in the save's batch:
//   "CheckBudgetAdjustment;1" (@BlNo the adjustment, @ShiftToBN the budget,
//     @Mode 0 append 1 modify 2 delete, @Lines "subject=amount" joined by
//     ";"), before the rows are written: the budget must be a top budget in
//     force and open; each subject's change against what this adjustment has
//     stored in force (a new or deleted one from or to nothing, a line left
//     out as 0) must leave the subject, and the change of the whole bill the
//     budget, still covering what was used. Its budget's row is taken first,
//     so two adjustments of one budget are checked one after the other.
//   "FinishBudgetAdjustment;1" (@BlNo), after the rows: numbers the
//     adjustment within its budget (the largest number + 1, drawn under the
//     budget row's lock) and adds the subjects the budget lacks to its lines
//     with no amounts.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> budgetAdjustmentProcedures();

} // namespace orvia::procedures
