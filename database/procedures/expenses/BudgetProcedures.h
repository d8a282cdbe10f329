#pragma once
// The expense budgets' procedures, each run by the server in one transaction:
//   "RCA002_GetBudgetDetail" (@BlNos, a comma list): per budget and subject
//     BlNo, BudgetSubjectNo, BudgetSum, AdjSum, OverBudgetSum, DoSum;
//   "RCA002_GetBudgetData" (@BlNos): the same per budget, without subject;
//   "CheckBudgetChange;1" (@BlNo, @ParentBudgetNo, @Mode 0 append 1 modify
//     2 delete, @Field "BudgetSum" or "AdjSum", @Lines "subject=amount" joined
//     by ";", @Total), queued by a budget's save before its rows are written:
//     it refuses a line or the whole bill lowered below what was used (a line
//     left out counts as lowered to 0), a sub-budget's line raised beyond what
//     its top budget still has (a new sub-budget's lines as raised from 0), and
//     the delete of a budget in use;
//   "BudgetStateChange;1" (@BlNoList, @Action "approve", "close" or "reopen";
//     out @Message): for the operator holding the action's operation on the
//     budgets' object, moves each listed budget that may move and answers the
//     others with their reasons.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> budgetProcedures();

} // namespace orvia::procedures
