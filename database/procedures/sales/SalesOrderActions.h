#pragma once
// What the sales order window does to an order outside its save, each in one
// transaction on the data server, for an operator who holds the operation on
// the order's object (the super user always):
//
// "SetSalesOrderStops;1" (@BlNo, @GoodsStops, @GoodsReleases, @ServiceStops,
//   @ServiceReleases): the comma lists of row marks get StopUseMark 1 (stops)
//   or 0 (releases) on the order's goods lines (TBB002) and service lines
//   (TBB025); both tables or neither.
//
// "LinkBillToSalesOrder;1" (@OrderNo, @BlKindNo, @BlNo): a delivery ("TBC003")
//   or service income bill ("TBC003_4") entered without an order is made to
//   refer to it. The order's row is locked first; the bill is read again (not
//   linked, "REA", the order's customer and company); the bill, with what was
//   linked to the order before and less the returns of those deliveries, must
//   fit the order per item and price. Each bill line goes whole to one order
//   line of its item with room for it (same price first, then by row number),
//   names it by ShiftToBlRowMark, and raises its executed quantity by its own.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// The operations of the sales order's object that these need.
inline constexpr int SalesOrderStopHandle = 2310;
inline constexpr int SalesOrderLinkHandle = 2311;

std::vector<ProcedureDefinition> salesOrderActionProcedures();

} // namespace orvia::procedures
