#pragma once
// "CAUnfinishedCalculate_Ex;1" (@ComNos, @SquareManTypeNo, @SquareManNos,
// @Types: quoted comma lists, or "%" for all; types such as "1,2,3" or ",1,3"):
// the apportioned open amount (ApportNoVerifySum) of every entry in the
// scope, within the operator's companies. Per company, party and type the
// open credits are set against the open debits oldest first (OperationDt,
// CANo); what is left of each open entry is its apportioned open amount, of
// the sign of its Sum; an entry that is not open has none.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> unfinishedSumProcedures();

} // namespace orvia::procedures
