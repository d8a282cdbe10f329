#pragma once
// The receipt and payment kinds (TAS025) and the bill kinds linked to them (TAC018).
//
// "CheckGathPayKind;1" (@GathPayKindNo): queued by a kind's save after its row
// is written; refuses the stored current-account mark of kind "4", the kind
// of the business outside the current accounts.
//
// "SaveKindBillKinds;1" (@GathPayKindNo, @BlKindNos): replaces the bill kinds
// linked to a kind by @BlKindNos (a comma list) in one transaction; a bill
// kind linked to another kind, or not a bill kind at all, is refused and the
// old links stay. The operator needs "修改" on the kinds.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> fundKindProcedures();

} // namespace orvia::procedures
