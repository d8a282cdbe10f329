#pragma once
// The sales reports' procedures. Each reads the rows its form put into its
// temporary table (@ViewName, "#Z_" and 32 hex digits) that pass the
// condition the form sent (@Where, the terms of domain/reports/ReportTerms.h,
// read and bound, never run):
//
// "RBB001_07;1" (@Where, @ViewName): the service lines of sales orders
//   (VBB001_07), by order and line.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> salesReportProcedures();

} // namespace orvia::procedures
