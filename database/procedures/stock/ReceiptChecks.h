#pragma once
// What later bills took of a goods receipt stays as they took it: a return's
// line (TBC002, kind TBC001_2) and a stock-in's line (TBC014) name the receipt
// line they came from, and the receipt lines count what was carried on
// (AddupTurnNum) and stocked (AddupOutInNum). "CheckReceiptLinesTaken;1" runs
// inside the receipt's save, behind its rows: a change is refused when a line
// a later bill names is gone or now holds less than was taken, a delete when
// any later bill names the receipt.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> receiptCheckProcedures();

} // namespace orvia::procedures
