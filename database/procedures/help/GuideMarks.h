#pragma once
// The marks an operator leaves in the help: the must-know notices he has read
// (TAF346) and, in TAF339, the must-know documents he knows (type 1) and the
// learning-centre items he hides (type 2). Each is written for the login of
// the session only, once per operator and item.
//
//   "MarkInfoRead"  @InfoNos (comma list): a read mark for each notice not yet marked.
//   "SetGuideMark"  @ProceedingType (1 or 2), @ProceedingNo, @Marked (1 sets, 0 removes).

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> guideMarkProcedures();

} // namespace orvia::procedures
