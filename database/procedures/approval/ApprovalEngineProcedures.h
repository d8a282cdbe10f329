#pragma once
// Registers the approval engine's entry points as account-set procedures
// (named in ApprovalProcedureNames.h), so that a client reaches them through
// the data server like any other procedure. Called at start-up next to
// procedures::registerAccountSetProcedures() by every program that runs
// account-set requests; later calls change nothing.
//
// Each runs only for a client process that has logged in. The acting operator
// comes in as a parameter and must be the logged-in one (the super user may act
// for others); the engine checks on the server that he is an approver of the
// step (or a super handler).

namespace orvia::approval {

void registerApprovalEngineProcedures();

} // namespace orvia::approval
