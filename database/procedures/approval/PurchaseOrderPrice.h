#pragma once
// The price-limit approval of a purchase order, one transaction on the data
// server: "SubmitOrderPrice;1" (@BlNo, @Approve, @Memo, @ExamineTime, @PrdNo,
// @LoginInstanceId, @BlKindNo: "TBA001" when empty, or a goods receipt's "TBC001",
// whose steps are ReceiptPrice.h's) records the approval (from MAK, operation "限价审批") or
// its cancel (from STA, or from REA when the kind has no check step and no
// bill was made from the order; operation "取消限价审批") in TBA020 for the
// session's operator and moves the order's state with it: an approval as a
// save in STA would (the approval steps built, REA without a check step), a
// cancel back to MAK and out of the pool. The record and the move commit
// together or not at all.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::approval {

inline constexpr int LimitPriceHandle = 2201;
inline constexpr int UnLimitPriceHandle = 2202;

std::vector<procedures::ProcedureDefinition> purchaseOrderPriceProcedures();

} // namespace orvia::approval
