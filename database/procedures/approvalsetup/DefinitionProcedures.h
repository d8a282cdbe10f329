#pragma once
// The account-set procedures of the approval definitions: the reads the set-up
// windows show and every write of flows, paths, approvers and their conditions.
// The definition tables are written only by them, each call in the server's one
// transaction, for an operator who may set the kind up (SetupRight.h).

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> approvalDefinitionReads();
std::vector<ProcedureDefinition> approvalDefinitionWrites();

} // namespace orvia::procedures
