#pragma once
// "RCD003_3;1" (@ComNos, @Month): the asset ledger's summary, one row per
// asset code, of the chosen companies' units (all companies when none is
// chosen) within the operator's companies of the ledger, as they stand at
// the end of the month: units still held and their original value,
// accumulated depreciation and net value, the month's depreciation, the value
// adjustments so far and the units disposed of by then.

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureRegistry.h"

#include <optional>

namespace orvia::procedures::assets {

ProcedureDefinition ledgerSummaryProcedure();

// The companies a ledger's call may read: those of its @ComNos (every company
// when none), narrowed to the operator's companies of the ledger's object (a
// restriction naming none leaves none).
QStringList ledgerCompanies(const ProcedureCall& call, const std::optional<OperatorLogin>& login, const QString& ledgerKind);

// "RCD003_3Detail;1" (@ComNos, @Codes, @SysNo, @Month): month by month up to
// the month, for the asset codes listed (or the one unit), the original
// value, its change in the month, the month's depreciation, the accumulated
// depreciation and the net value at the month's end, one row per code and
// month; the companies as for the summary.
ProcedureDefinition depreciationDetailProcedure();

} // namespace orvia::procedures::assets
