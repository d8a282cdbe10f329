#pragma once
// A bank payment's voucher (a cheque, a remittance form) prints while the
// payment holds its permit: "ClaimVoucherPrint;1" (@PayBN) spends the permit
// and counts the printing in one conditional update before the job, so that
// of two workstations printing one permit only one prints;
// "ReleaseVoucherPrint;1" (@PayBN) gives it back when the job failed or was
// cancelled; "GrantVoucherPrint;1" (@PayBN) grants it again, for an operator
// who holds the kind's print operation.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> voucherPrintProcedures();

} // namespace orvia::procedures
