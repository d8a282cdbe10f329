#pragma once
// The goods requisitions' procedures. "SetFormalProductName;1"
// (@PrdTempName, @ReadUnitNo, @PrdWithinNo) gives the product, with its own
// unit, to every goods-requisition line that has no product yet and carries
// the temporary name with the unit as it was read; for an operator who holds
// "确定商品名称". The dialog queues one call a name in one transaction.
// "RAF012" (@BlNo, @QPrdLU2, @CTableRowMark) lists the component lines of a
// finished-goods request as its form shows them (see the .cpp).

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

// The operation "确定商品名称" of the goods requisitions' object.
inline constexpr int FormalProductNameHandle = 2205;

std::vector<ProcedureDefinition> requisitionProcedures();

} // namespace orvia::procedures
