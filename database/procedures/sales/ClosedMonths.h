#pragma once
// "CheckClosedMonth;1" (@BlKindNo, @BlNo): refuses a bill dated in or before
// the last month its company, or the whole account set, closed in the kind's
// area (TCC004's business closing unless the list names another), and, for the
// kinds the list marks, a bill already carried into a voucher. A kind's rule queues it inside the save's batch, after
// the rows of an append or a modify and before the rows of a delete go, so a
// refusal rolls the whole save back. Kinds take part by a row of the list in
// ClosedMonths.cpp naming their main table, date and company fields.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

// The refusal's text, empty when the bill is open to change (or its kind takes no part).
QString closedMonthRefusal(ProcSql& sql, const QString& kind, const QString& billNo);

std::vector<ProcedureDefinition> closedMonthProcedures();

} // namespace orvia::procedures
