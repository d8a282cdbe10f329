#pragma once
// The price-limit approval of a goods receipt held back ("MAK") for a price
// above the latest purchase price, and its withdrawal, each in the
// transaction of the record it writes (TBA020). An approval releases the
// receipt as a save in "STA" would (its approval steps, the pool where its
// state asks for it) and books its stock; a withdrawal, allowed while nothing
// was built on the receipt, takes the stock out again, holds the receipt and
// takes it out of the pool. Neither is allowed in a closed month or once the
// receipt was posted out.

#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

// Raises the refusal; `record` writes the TBA020 row once the checks passed.
void submitReceiptPrice(const ProcedureCall& call, const QString& billNo, bool approve, const std::function<void()>& record);

} // namespace orvia::procedures
