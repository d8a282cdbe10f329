#pragma once
// "RCD006_Dept" (@Where, @ViewName): the depreciation cost statistics, the
// depreciation rows of the units with their company, department, employee,
// type and asset (view VCD006_Dept) that pass the report's terms and the
// operator's companies and departments of the report.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures::assets {

ProcedureDefinition depreciationCostProcedure();
// "RCD003;1" (@Where, @ViewName): the asset statistics, the registered units
// month by month (view VCD003_02) with their count, original value,
// accumulated depreciation and net value at each month's end, cut to the
// operator's companies of the report; a TWMark term keeps the units fully
// depreciated in some month (1) or the others (0).
ProcedureDefinition statisticsProcedure();
// "RCD003_01;1" (@Where, @Groups): the statistics' group totals per level of
// the group fields (name fields among ComNm, YearMonth, BankrollTypeName,
// EquipmentName), each unit counted once in a group.
ProcedureDefinition statisticsSumsProcedure();
// "RCD003_02;1" (@Where, @ViewName): the equipment pieces not disposed (view
// VCD003_03), each registered once, issued or not now, with its latest issue
// or return; "RCD003_03;1" (@Where, @ViewName): the issues of those pieces
// (view VCD003_04), each with whether the piece came back after it. Both cut
// to the operator's companies of their report, the second also to his
// departments.
ProcedureDefinition equipmentUseProcedure();
ProcedureDefinition employeeEquipmentProcedure();

} // namespace orvia::procedures::assets
