#pragma once
// A bank payment paid in several transfers: "SplitPayment;1" (@PayBN,
// @Sums: the pieces' amounts, comma-separated) makes pieces of an effective
// payment (or of the payment a piece was split from): the pieces already
// paid stay, the unpaid ones are replaced by the amounts given, which with
// the paid ones make at least two and add up to the payment exactly; each
// piece takes the payment's foreign amount in proportion, the last the rest,
// and the payment itself becomes a split source ("END", "F") that no balance
// counts. "CancelPaymentSplit;1" (@PayBN) takes the unpaid pieces away and
// the payment back into effect, while no piece is paid. Each runs inside the
// caller's transaction, the payment's row held from the first read.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> paymentSplitProcedures();

} // namespace orvia::procedures
