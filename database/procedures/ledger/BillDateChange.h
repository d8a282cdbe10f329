#pragma once
// "ChangeBillDates;1" (@Bills lines "kind<TAB>number", @NewDate): the bills
// that keep a month from closing moved to another day, all or none. Each
// bill's kind names its table (TAS030, a table of the account set's
// description) and its date column (InStDt for finished-goods receipts and
// returns, else OperationDt). Refused for a kind the operator may not modify
// (203), a bill not found or already carried into a voucher or an
// out-account bill, and a day in a month its company (or the whole account
// set) has closed for business.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> billDateChangeProcedures();

} // namespace orvia::procedures
