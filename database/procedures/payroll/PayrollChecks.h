#pragma once
// "CheckPayrollRecord;1" (@Kind, @Key, @Mode): the checks a payroll rule queues
// inside its save's batch, so that a refusal rolls the whole save back.
//
//   TCE001, EDIT or DELETE (queued before the rows go): a bill with a granted
//       or paid income row is neither changed nor deleted.
//   TCE001, SAVED (queued after the rows): no row's grant month lies in or
//       before the last closed payroll month.
//   TAC051 and TAC050, DELETE: a kind in use by a template, a bill or an
//       income kind stays.
//   TAC052, DELETE: a template an income bill was made from stays.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

class ProcSql;

// The refusal's text, empty when the record may be saved as it is.
QString payrollRecordRefusal(ProcSql& sql, const QString& kind, const QString& key, const QString& mode);

// The refusal of a payroll switch's new text ("RAS007_1"), empty when it may be
// written: the grant step is not switched off while income is left ungranted.
QString payrollSwitchRefusal(ProcSql& sql, const QString& cfgNo, const QString& cfgText);

std::vector<ProcedureDefinition> payrollCheckProcedures();

} // namespace orvia::procedures
