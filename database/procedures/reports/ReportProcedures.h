#pragma once
// The result procedures of the standard reports of the account set.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

// "RptExteriorUnits;1" (@EmptyRun): the external units with their area,
// kind and state, one row each, as the external-unit report groups them.
std::vector<ProcedureDefinition> reportProcedures();

// The stored reports and my reports of the calling operator: "ReportStoreList"
// (@ReportKindNo, empty: every kind), "ReportStoreRead" (@ReportStorageNo),
// "ReportStoreSave" (0 or the number to overwrite, kind, name, viewers, the
// container as base64; returns the number), "ReportStoreDelete" (number,
// the report object and whether its delete right counts), "MyReportSet" and
// "MyReportUnset" ("objectNo,kind" lines).
std::vector<ProcedureDefinition> reportStoreProcedures();

} // namespace orvia::procedures
