#pragma once
// The server's side of the job tickets (TEB004 with their operations TEB005):
// - "TEB003JobTickets;1" (@BlNo, @Num) makes the tickets of a ready
//   scheduling bill in one transaction: one of quantity 1 per piece still
//   open for a single-piece product, else one of @Num; each gets a row per
//   step of the product's routing in the routing's order. The bill's
//   AddupTurnNum rises by one bounded update (never above its Num), so two
//   sessions cannot turn more than the bill into tickets.
// - "TEB004Saving;1" (@BlNo, @Num), first in an edit's batch: a completed
//   ticket is not changed; a new quantity moves its scheduling bill's
//   AddupTurnNum by the difference (bounded by the bill's Num, never below 0)
//   and frees the ticket's serial numbers. "TEB004Saved;1" (@BlNo, @Num),
//   after the write, holds the stored quantity to the one the write-back used.
// - "TEB004Removed;1" (@BlNo), first in a delete's batch: a completed ticket
//   stays; another gives its quantity back and frees its serial numbers.
// - "TEB004Completed;1" (@BlNo, @Mode "SET" with @CompleteTime, or "CLEAR"):
//   "确认完工" in an open production month, the month's completed share 1;
//   "取消完工" opens the ticket again.
// - "TEB004Serials;1" (@ShiftToBlNo, @Rows) ties the scheduling bill's serial
//   numbers to its tickets, none or exactly a ticket's quantity each;
//   "TEB004Rates;1" (@Rows) keeps the month's share of open tickets below 1;
//   "TEB004Operators;1" (@Tickets, @Rows) sets the operators of several open
//   tickets' operations in one transaction.
// - "TEA002InUse;1" (@TechnicsNo, @Mode): a routing open job tickets carry
//   keeps its operations and is not deleted.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> jobTicketProcedures();

} // namespace orvia::procedures
