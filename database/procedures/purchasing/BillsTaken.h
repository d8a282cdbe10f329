#pragma once
// What takes a bill of a kind, so that it may no longer be changed or
// deleted: one registry of the kinds that later bills take from, each with
// the rows that show it taken and the refusal the forms give. A modify or
// delete of such a bill queues "CheckBillNotTaken;1" (@BlKindNo, @BlNo,
// @Mode "MODIFY" or "DELETE") first in its batch, so that the refusal holds
// inside the save's transaction also when the form's own guard is bypassed.
// Further modules add their kinds to the registry.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <vector>

namespace orvia::procedures {

class ProcSql;

// The refusal, empty when nothing takes the bill in that mode.
QString billTakenRefusal(ProcSql& sql, const QString& kind, const QString& billNo, const QString& mode);

std::vector<ProcedureDefinition> billTakenProcedures();

} // namespace orvia::procedures
