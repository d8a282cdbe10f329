#pragma once
// What a budget kind links, each set in one transaction for the operator
// holding the modify operation on the kinds' object; a list that is what is
// stored writes nothing:
//   "SetBudgetKindLinks;1" (@BudgetKindNo, @What "subjects", "departments"
//     or "preparers", @DeptNo for the preparers, @List a comma list in
//     order): the kind's subjects (TAC002, ListSn 1..n in the list's order),
//     its budget departments (TAC073 rows without preparer; a department
//     taken away takes its preparers with it) or the preparers of one of its
//     departments;
//   "CopyBudgetKind;1" (@From, @To): the target's subjects, departments and
//     preparers become the source's.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> budgetKindLinkProcedures();

} // namespace orvia::procedures
