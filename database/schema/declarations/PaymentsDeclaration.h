#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The payments' tab operations and the payments' demo: the bank payments'
// approval and the goods receipt the demo cashier pays (modules/cash/payments,
// modules/cash/tab).
const ModuleDeclaration& paymentsDeclaration();

} // namespace orvia::schema::declarations
