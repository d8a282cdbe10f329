#pragma once
// "CheckIndirectReturn;1" (@BlKindNo, @BlNo, @Mode "MODIFY", "DELETE" or
// "OPERATE"): refuses a change, a delete or a check or audit by hand of a
// return of lent goods that a delivery or requisition wrote for the lent goods
// it sold (an indirect return, named by kind and number as the lend-return of
// a link in TBC018). The return's rule queues it inside the save's batch, so
// that a request no form made meets it too.
//
// "CheckLinkedCompanies;1" (@BlKindNo, @BlNo): refuses a bill between two
// companies of the group (a linked lend-out) whose two companies are one.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

// The refusal's text, empty when the bill is no indirect return.
QString indirectReturnRefusal(ProcSql& sql, const QString& kind, const QString& billNo, const QString& mode);

std::vector<ProcedureDefinition> indirectReturnProcedures();

} // namespace orvia::procedures
