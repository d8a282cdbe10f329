#pragma once
// A planning budget split into month budgets, each call one transaction for
// the operator holding the split operation on the budgets' object:
//   "SaveBudgetSplit;1" (@BlNo the split budget, @Cells "yyyy-mm-dd|subject=
//     amount" joined by ";", @Executable): checks every month and subject
//     strictly (a month budget's subject and total may not fall below what
//     it used; the split budget's subject may not give its months more than
//     it still has), then makes the missing month budgets, writes their lines
//     and sums each month budget's total from its lines; nothing is written
//     when a check fails. Out @Created: the month budgets it made.
//   "CancelBudgetSplit;1" (@BlNo, @Months "yyyy-mm-dd" joined by ","):
//     deletes the month budgets of those months that are neither closed nor
//     used by claims, payments or adjustments; out @Message names the others
//     with their reasons, @Done counts the deleted.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> budgetSplitProcedures();

} // namespace orvia::procedures
