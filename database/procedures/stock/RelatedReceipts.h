#pragma once
// A related receipt ("TBC001_3") is written by the seller's related sales bill
// and waits ("MAK") until the buyer confirms it: "ConfirmRelatedReceipt;1"
// (handle 2318) puts it into the buyer's real-time stock and the pool,
// "CancelRelatedReceipt;1" (2319) takes it out of both again. Each changes
// only a bill in the state it starts from, checks the bill itself (its sales
// bill approved, its month open, nothing built on it) and runs inside the
// operation of that handle on that bill, so a refused bill of a batch rolls
// every bill of the batch back. While the buyer does not confirm by hand,
// "FollowLinkedSale;1" moves a receipt, and its pool entry, with its sale
// inside the sale's own operation.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> relatedReceiptProcedures();

} // namespace orvia::procedures
