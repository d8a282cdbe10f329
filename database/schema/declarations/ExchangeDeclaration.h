#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Records taken over from outside databases: the origins (TAF340) and the
// links of the bill kinds to them, the import from the other program
// (TBC040's window), their operations, phrases, code tables and menu rows.
const ModuleDeclaration& exchangeDeclaration();

} // namespace orvia::schema::declarations
