#pragma once
// The audit of a bill's newest edition of its detail rows, and its
// cancellation, done by the server only: "AuditBillEdition;1" (@BlKindNo,
// @BlNo, @TableMark, @EditionSn, @Audit 1 audit / 0 cancel). The operator
// must hold the change-audit operation on the kind; the bill's row is locked
// so that a change and its audit on one bill run one after the other; only
// the newest edition changes, and only from the state the caller saw (not
// audited for an audit, audited for a cancellation): a call that changes no
// row is refused. The auditor and the time are the server's.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// The operation that audits a change of a bill's rows.
inline constexpr int EditionAuditHandle = 2409;

std::vector<ProcedureDefinition> editionAuditProcedures();

} // namespace orvia::procedures
