#pragma once
// The production reports' procedures. Each reads the rows its form put into
// its temporary table (@ViewName, "#Z_" and 32 hex digits) that pass the
// condition the form sent (@Where, the terms of domain/reports/ReportTerms.h,
// read and bound, never run):
//
// "REC001;1" (@Where, @ViewName): what each scheduling bill of a production
//   order was to draw, drew, gave back, has still to draw and lost of each
//   material (VEB002_01), by order, scheduling bill and material.
// "REC001_01;1" (@BeginDt, @EndDt, @Where, @GroupFields, @LevelFields,
//   @ViewName): the direct materials drawn into production and put out of it
//   (VEC001_02) up to the end day, each movement from @BeginDt on with the
//   balance before and after it, the earlier ones summed into an opening row,
//   one row per group asked for.
// "REC001_03;1" (@Where, @ViewName): the material issue, return and scrap
//   lines (VEC001_04), by business day, kind, bill and line; a product without
//   its auxiliary mark counts as not auxiliary.
// "REC001_02;1" (@Where, @ViewName): the auxiliary materials drawn by
//   requisitions and production issues, their returns taken off (VEC001_03),
//   by business day, kind, bill and line.
// "PRO_TEC008;1" (@Where, @ViewName): each counted auxiliary material of a
//   department's month (VEC009_03) with what the department drew of it in the
//   month and gave back, the month's stock and consumption at the unit cost of
//   what it drew net.
// "REC005;1" (@Where, @ViewName): the inspected receipt lines (VEC006_01), by
//   day of receipt, bill and line.
// "REC005_01;1" (@Where, @ViewName): the finished-goods receipt lines and,
//   taken off, their returns (VEC005_03), by day of receipt, bill and line.
// "PRO_VEB006;1" (@BeginDt, @EndDt, @Where, @ViewName): the job tickets made
//   up to the end day (VEB006_01), each with its quantity in production at
//   the start and at the end of the period and the shares completed then,
//   the quantity made and the quantity completed in the period.
// "PRO_VEB005_01;1" (@Where, @ViewName): the operations of the completed
//   job tickets (VEB005_01) with their counts and hours, by completion.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> productionReportProcedures();

} // namespace orvia::procedures
