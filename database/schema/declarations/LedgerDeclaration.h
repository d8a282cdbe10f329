#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The general ledger: vouchers and their processing, the chart of accounts
// with its subject types, periods, voucher types and cash subjects, their
// operations and phrases, the "总账" menu and a demo chart with vouchers.
const ModuleDeclaration& ledgerDeclaration();

} // namespace orvia::schema::declarations
