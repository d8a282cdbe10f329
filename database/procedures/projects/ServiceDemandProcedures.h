#pragma once
// The closing of service demands and installation bills, one call one
// transaction on the data server:
// - "ServiceDemandClose;1" (@ProjNo, @Close 1 to close and 0 to reopen,
//   @StartDt, @StartTime, @EndDt, @EndTime): closing moves a record in
//   service ("REA") to "END" with the four times confirmed; reopening moves
//   a closed one back to "REA" with no end, its start kept, unless one of its
//   units stands on another record in service. Each move is taken only from
//   the state it starts from, so of two clients acting at once one moves the
//   record and the other is told. Needs the modify operation of "TDF005".

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> serviceDemandProcedures();

} // namespace orvia::procedures
