#pragma once
// The payroll reports' rows: "RCE001" (@Where, @ViewName) gives the employee
// income statistics' temporary table rows that pass the terms, by business day
// and employee; "RCE001_1" the wage cost statistics' apportionment rows, by
// business day and bill.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> payrollReportProcedures();

} // namespace orvia::procedures
