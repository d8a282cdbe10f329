#pragma once
// The payroll reports' rows: "RCE001" (@Where, @ViewName) gives the employee
// income statistics' temporary table rows that pass the terms, by business day
// and employee; "RCE001_1" the wage cost statistics' apportionment rows, by
// business day and bill; "RCE004" the payroll sheet's rows grouped by grant
// month, employee and company; "RCE003" (@EmpNo, @PaymentKindNo, @FromMonth, @ToMonth,
// months as YYYYMM) an employee's granted income per month and income kind,
// an operator's own employee's only.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> payrollReportProcedures();

} // namespace orvia::procedures
