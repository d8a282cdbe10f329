#pragma once
// The depot's work on stock-ins, each one transaction on the server acting for
// the session's operator: confirming the arrival of listed stock-ins and
// their paired stock-outs, and taking it back ("AffirmStockBills;1"), and the
// check that the stock-ins of a purchase order line stay within it
// ("CheckStockInOrderLinks;1", queued in the stock-in's save).

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> stockInProcedures();

} // namespace orvia::procedures
