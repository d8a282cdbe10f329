#pragma once
// "CheckPlannedPriceBill;1" (@BlNo, @Mode): what a planned-price bill (kind
// TBB018) may not share with the other bills of its kind, decided on the data
// server inside the save's batch, after the bill's rows were written, so two
// sessions never both pass: no product of it may already be repriced on the
// same start date in the same company's depot, and no product's validity may
// meet another bill's in the same depot. A bill's end is its end date, or its
// start date when it has none. @Mode "DELETE" checks nothing.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

// The refusal's text, empty when the bill may stand.
QString plannedPriceRefusal(ProcSql& sql, const QString& billNo);

std::vector<ProcedureDefinition> plannedPriceCheckProcedures();

} // namespace orvia::procedures
