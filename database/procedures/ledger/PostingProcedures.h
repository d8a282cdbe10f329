#pragma once
// The procedures of posting business bills to vouchers: a kind's posting mode
// ("RAC031_1"), the rows a voucher of chosen bills takes ("CreateVoucher",
// which writes nothing), and the check a voucher's save queues behind its
// bill links ("CheckVoucherBills;1").

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> postingProcedures();

} // namespace orvia::procedures
