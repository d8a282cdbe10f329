#pragma once
// The server's side of a finished-goods receipt's save (TEC005), run in its
// batch after the lines are written and before the stock is booked
// ("TEC005Saved;1", @BlNo):
// - every line names a scheduling bill; the bills are held against other
//   sessions (their rows locked first); a bill of an order line may not
//   receive, over all receipts, more than it schedules (a direct bill is
//   bounded by nothing: its completion takes what was received);
// - every component of a line's product (the order's material list, or the
//   product's bill of materials for a direct bill; auxiliary materials left
//   out) must have been issued, net of returns, for all the bill's received
//   goods at its ration;
// - without inspection (function 101) the qualified quantity is the received;
// - the consumption rows are made anew from one basis: ration × qualified
//   quantity, at the company's latest stock unit cost (else the last purchase
//   price, else 0); the line's cost is what it consumed.
// A delete ("TEC005Removed;1", @BlNo) refuses a receipt a return names, else
// takes the consumption rows and frees the serial numbers the receipt took.
// A finished-goods return (TEC005_1; "TEC005_1Saved;1" after its write-back,
// "TEC005_1Removed;1" on a delete) gives back no more of a receipt line than
// it qualified, less what was returned, and takes its share of the line's
// consumption rows and cost, whatever the scheduling bill was.
// Inspection, each one transaction acting only from the expected state and in
// an open production month: "TEC005Inspected;1" (@BlNos, a comma list) ends
// the ready receipts whose lines needing inspection all have their qualified
// quantity, and takes the turn from their approval steps; "TEC005Reinspect;1"
// (@BlNo) takes a completed receipt whose goods no later bill took back to
// ready, its next open approval step in turn again.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> receiptProcedures();

} // namespace orvia::procedures
