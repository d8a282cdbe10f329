#pragma once
// The links of the responsibility centres, each written in one transaction;
// the operator needs "修改" on the centres.
//
// "SaveDutyCenterDepts;1" (@ID, @DutyCenterNo, @DeptNos, @StartYearMonth,
// @EndYearMonth): with @ID 0 links each department of @DeptNos (a comma list)
// to the centre from the start month to the end month (open when empty);
// with the @ID of a link, that link takes the centre and the months (its
// department stays). Months are kept as their first day; the start is
// required and not after the end.
// "DeleteDutyCenterDept;1" (@ID): removes one department link.
// "SaveDutyCenterComs;1" (@DutyCenterNo, @ComNos): the companies of the
// centre become those of @ComNos (a comma list; empty removes them all).

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> dutyCentreProcedures();

} // namespace orvia::procedures
