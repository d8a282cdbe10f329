#pragma once
// The payment batches, written only here: a batch claims its bills in the
// same transaction that numbers it, so a bill waiting for payment is in one
// batch at most, and a batch handed to the bank is marked before the bank is
// called and is never deleted or handed over again.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> payBatchProcedures();

} // namespace orvia::procedures
