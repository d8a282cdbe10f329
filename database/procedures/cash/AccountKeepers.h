#pragma once
// "SetAccountKeepers;1" (@AccountList, @EmpList, @Replace): the keepers of a
// set of company accounts, written in one transaction on the server under the
// keepers' object right (operation 203 on "TAC010"). The lists are comma
// lists of account and employee numbers, each bound as a value. With @Replace
// 1 the accounts end up with exactly these keepers; with 2 the employees keep
// exactly these accounts; with 0 the missing pairs are added and every other
// row stays. An account or an employee that does not exist refuses the whole
// call.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> accountKeeperProcedures();

} // namespace orvia::procedures
