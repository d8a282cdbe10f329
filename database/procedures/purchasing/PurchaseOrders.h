#pragma once
// The purchase orders' procedures.
// "CheckSalesOrderTransfer;1" (@BlNo the order, @SourceNo the sales order),
// queued behind the order's rows in its save, refuses the save when for some
// product the lines of all purchase orders taken from the sales order add up
// to more than the sales order holds of it; it first touches the sales
// order's row, so that two saves from one sales order wait for each other.
// "SetOrderStates;1" (@BlNos a comma list of order numbers, @OrderStateNo,
// @OrderStateDt) makes the state the current one of every order, dated, in
// one transaction: all orders or none, for an operator who holds
// "订单状态设置" and whose restriction holds each order.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <vector>

namespace orvia::procedures {

class ProcSql;

// The refusal ("“name”商品最大可转数为“n”", n what this order may hold of the
// product), empty when every product fits.
QString salesOrderTransferRefusal(ProcSql& sql, const QString& orderNo, const QString& salesOrderNo);

// The operation "订单状态设置" of the purchase orders' object.
inline constexpr int SetOrderStateHandle = 2203;

std::vector<ProcedureDefinition> purchaseOrderProcedures();

} // namespace orvia::procedures
