#pragma once
// An answer of the older engine (agree, disagree or take back) given by the
// logged-in operator on one bill, with the bill's new state written and the
// pool step that the state change asks for, in one transaction. The operator
// is the one the client process logged in as: the procedure takes none.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::approval {

// @BlKindNo, @BlNo, @Answer (0 agree, 1 disagree, 2 take back), @StateField,
// @KeyField, @LoginInstanceId; out @NewState ("STA", "INS" or "REA"; empty
// when the engine refused the answer and nothing changed).
procedures::ProcedureDefinition olderExamineAnswerProcedure();

} // namespace orvia::approval
