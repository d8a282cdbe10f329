#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The lending bills: what lend-outs and their returns book on real-time stock,
// their operations, phrases and place in the stock menu.
const ModuleDeclaration& lendingDeclaration();

} // namespace orvia::schema::declarations
