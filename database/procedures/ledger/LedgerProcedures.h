#pragma once
// The general ledger's procedures: whether a company's month is closed
// ("GetAccountMark;1"), the checks a voucher save queues behind its rows so
// that a request the rule did not make is held to the same rules
// ("CheckVoucherState;1"), and the check and posting marks set on a list of
// vouchers in one statement each ("SetVoucherState;1").

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> ledgerProcedures();

class ProcSql;
// The phrase's text (TAS001), "%s" filled when `fill` is given; "(no)" when it has none.
QString ledgerPhrase(ProcSql& sql, int no, const QString& fill = QString());

} // namespace orvia::procedures
