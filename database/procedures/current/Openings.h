#pragma once
// The opening current-account bills (TCC020 with their rows in TCC021): the
// receivables and payables a company brings into the system. Confirmed
// ("审定") once, each row becomes an opening entry of the bill's company,
// type and class, payable and all of it open; the confirmation is taken back
// only while none of those entries is verified, paid or adjusted.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {
class ProcSql;
}

namespace orvia::procedures::current {

// After the bill's write: not confirmed, rows with parties and amounts, the class of type 3 named.
void checkOpeningSaved(ProcSql& sql, const QString& billNo);
// Before the bill's delete: not confirmed.
void checkOpeningDelete(ProcSql& sql, const QString& billNo);

} // namespace orvia::procedures::current

namespace orvia::procedures {

// "CA_ConfirmOpening;1" (@BlNo, @Confirm 1 confirm, 0 take back), one transaction.
std::vector<ProcedureDefinition> openingProcedures();

} // namespace orvia::procedures
