#pragma once
// The approval of a contract's plan row and its cancellation, done by the
// server only: "AuditPlanRow;1" (@ID, @Audit, @Sum, @Dt). The operator must
// hold the approval operation of the plan list; the contract is locked, the
// row changes only from the state the caller saw (not approved for an
// approval, approved and unpaid for a cancellation), an approved amount is
// above zero and keeps the contract's plans within its sum, and the approver
// and day are the server's.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// The plan list's kind and its approval operation.
inline constexpr const char* PlanListKind = "TBF001_1";
inline constexpr int PlanAuditHandle = 2850;
// The audit operation of the contract kinds, which also audits a contract's payment stages ("AuditContractStage;1").
inline constexpr int StageAuditHandle = 2409;

std::vector<ProcedureDefinition> planRowAuditProcedures();

} // namespace orvia::procedures
