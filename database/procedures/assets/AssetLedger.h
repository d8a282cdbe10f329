#pragma once
// "RCD003_3;1" (@ComNos, @Month): the asset ledger's summary, one row per
// asset code, of the chosen companies' units (all companies when none is
// chosen) within the operator's companies of the ledger, as they stand at
// the end of the month: units still held and their original value,
// accumulated depreciation and net value, the month's depreciation, the value
// adjustments so far and the units disposed of by then.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures::assets {

ProcedureDefinition ledgerSummaryProcedure();

} // namespace orvia::procedures::assets
