#pragma once
// The older engine's answers (agree, disagree, take back) that the logged-in
// operator may give on a bill now, for the bill form that enables them. The
// operator is the one the client process logged in as, never one the client
// names: the procedure takes no operator parameter.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::approval {

// @BlKindNo, @BlNo; out @MayAgree, @MayDisagree, @MayCancel. The server's own
// calls have no operator and get no answer.
procedures::ProcedureDefinition examineRightsProcedure();

} // namespace orvia::approval
