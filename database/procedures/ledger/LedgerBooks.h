#pragma once
// The ledgers read from posted vouchers and the stored balances: the detail
// ledger of a subject ("SubjectList": its opening, every entry, the month's
// totals and the year's cumulative rows) and the general ledger of a subject
// by month ("TCC001_1;1"). Both take a subject's whole subtree (by its path),
// a list of companies the operator may see, and read unposted vouchers never.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> ledgerBookProcedures();

} // namespace orvia::procedures
