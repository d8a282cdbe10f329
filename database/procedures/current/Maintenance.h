#pragma once
// What the maintenance list writes on the entries it shows, each on the
// server within the operator's companies and refused whole when one of the
// entries named is missing or not his:
//   "CA_SetDutyInfo;1" (@CANos, @DutyDeptNo, @DutyManNo, @ContractNo): the
//       responsible department, employee and contract (empty clears);
//   "CA_SetHang;1" (@CANos, @HangMark 1 hang, 0 take back);
//   "CA_SetClass;1" (@CANos, @CATypeNo): the entries sorted into a type
//       without types below it;
//   "CA_DropBalancedClasses;1": the entries of balanced groups lose their type.
// @CANos is a comma list, each item in single quotes or bare.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> maintenanceProcedures();

} // namespace orvia::procedures
