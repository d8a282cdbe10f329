#pragma once
// What paying through the bank adds to an account set: the payment batches
// with their bills, the bank's area codes and the balances the bank
// reported.

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

const ModuleDeclaration& bankDeclaration();

} // namespace orvia::schema::declarations
