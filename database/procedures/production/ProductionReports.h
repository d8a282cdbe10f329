#pragma once
// The production reports' procedures. Each reads the rows its form put into
// its temporary table (@ViewName, "#Z_" and 32 hex digits) that pass the
// condition the form sent (@Where, the terms of domain/reports/ReportTerms.h,
// read and bound, never run):
//
// "REC001;1" (@Where, @ViewName): what each scheduling bill of a production
//   order was to draw, drew, gave back, has still to draw and lost of each
//   material (VEB002_01), by order, scheduling bill and material.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> productionReportProcedures();

} // namespace orvia::procedures
