#pragma once
// What the service side asks of the data server, each call one transaction
// there (or a part of the save that calls it):
// - "ServiceDemandClose;1" (@ProjNo, @Close 1 to close and 0 to reopen,
//   @StartDt, @StartTime, @EndDt, @EndTime): closing moves a record in
//   service ("REA") to "END" with the four times confirmed; reopening moves
//   a closed one back to "REA" with no end, its start kept, unless one of its
//   units stands on another record in service. Each move is taken only from
//   the state it starts from, so of two clients acting at once one moves the
//   record and the other is told. Needs the modify operation of "TDF005".
// - "LedgerFromStockOut;1" (@ProjNo, @Rows a line "BlNo<TAB>RowMark" each):
//   in an installation bill's save, the ledger takes the units of the chosen
//   stock-out lines and the bill's equipment rows name them.
// - "TakeOverTask;1" (@TaskNo, @Performer, @State, @Taker): in a work record's
//   save, its task passes to the performer, only while it is still in the
//   state and with the taker the choice was made on, not finished and not of
//   a closed record. Needs a right on the work records.
// - "LedgerSerialRows;1" (@EquipmentRegNo, @Delete): in a registration's save,
//   its units follow its lines' quantities; a unit a demand names stays.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> serviceDemandProcedures();

} // namespace orvia::procedures
