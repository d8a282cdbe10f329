#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Sales: the sales orders with their lines, kits, services, clauses and
// instalments, and the least of the sales bills they feed.
const ModuleDeclaration& salesDeclaration();

} // namespace orvia::schema::declarations
