#pragma once
// The depot keeper's confirmation that the goods of stock-out bills have left
// ("AffirmStockOut;1", or its cancel), and the listed bills it left as they
// were with the reason ("StockOutsLeftOut;1").

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> stockOutProcedures();

} // namespace orvia::procedures
