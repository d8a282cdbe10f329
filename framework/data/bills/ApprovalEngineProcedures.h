#pragma once
// Registers the approval engine's entry points as account-set procedures
// (named in ApprovalProcedureNames.h), so that a client reaches them through
// the data server like any other procedure. Called at start-up next to
// procedures::registerAccountSetProcedures() by every program that runs
// account-set requests; later calls change nothing.
//
// The acting operator comes in as a parameter; the engine checks on the
// server that he is an approver of the step (or a super handler).

namespace orvia::approval {

void registerApprovalEngineProcedures();

} // namespace orvia::approval
