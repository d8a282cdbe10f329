#pragma once
// The equipment ledger's reads, for the chosen companies (all when none)
// within the operator's companies of the ledger:
// "RCD003_05;1" (@ComNos): one row per equipment code with pieces not
// disposed: their count, value, issued and free counts, with the code's type;
// "RCD003_06;1" (@ComNos): every piece with its code, registering company,
// disposal and, while issued, its holder from its latest issue;
// "RCD003_07;1" (@ComNos, @Codes, @Kind): the details behind one of the
// ledger's counts for the codes listed, the kind one of NUM, GETNUM,
// UNRETURNNUM, GETCOUNT and RETURNCOUNT in any letter case.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures::assets {

ProcedureDefinition equipmentCodesProcedure();
ProcedureDefinition equipmentPiecesProcedure();
ProcedureDefinition equipmentDetailProcedure();
// "SetEquipmentPieceInfo;1" (@SysNos, @EquipmentNo, @CfgMessage, each a JSON
// array of texts, one entry per piece): the pieces' numbers and configuration
// texts in one transaction, refused whole when a number is held by another
// piece of the same code; a writer needs the modify right on the piece's
// registration kind.
ProcedureDefinition pieceInfoProcedure();

} // namespace orvia::procedures::assets
