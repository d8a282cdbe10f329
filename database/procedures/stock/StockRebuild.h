#pragma once
// The rebuilds of derived stock data: a company's real-time stock (TBC017),
// what its bills booked (StockLedger) and its movement lines (TBC030), booked
// again from its bills in the order they were made; and the default storage
// places (TBC038) from the places the stock-in bills put products. Each
// needs the operation of its dialog and, for a company, takes its run row.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// Books a company's stock again from its bills, in one transaction with the caller's work.
void rebuildCompanyStock(db::Connection& connection, const QString& company);

std::vector<ProcedureDefinition> stockRebuildProcedures();

} // namespace orvia::procedures
