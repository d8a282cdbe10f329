#pragma once
// The import of facilities of one kind (and, when given, one class) from the
// rows of a sheet, in one transaction on the data server:
// "FacilityImport;1" (@KindNo, @ClsNo, @Rows a line "job number<TAB>
// facility<TAB>use number" per sheet row, @StartDt). A facility is found by
// name within the kind or added with its class link, a use number by name
// within its facility or added; a row naming a known employee lends him the
// use number. New facilities and use numbers are drawn in one draw each;
// one registration bill and one use bill hold the run's rows, and the kind's
// counts are recounted from its numbers and uses. Answers a row per sheet
// row: its number in the sheet (the titles are row 1), whether it was
// imported, and its report line.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> facilityImportProcedures();

} // namespace orvia::procedures
