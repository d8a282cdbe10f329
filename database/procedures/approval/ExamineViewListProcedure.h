#pragma once
// The older engine's list of an approver's bills (waiting or answered) and of
// the kinds he has bills of. A client lists its own operator's; only the super
// user lists another approver's. The rows carry their column types also when
// there are none.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::approval {

procedures::ProcedureDefinition examineViewListProcedure();

} // namespace orvia::approval
