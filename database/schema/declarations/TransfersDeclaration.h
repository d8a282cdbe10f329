#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The transfers between depots and the stock adjustments (modules/lending).
const ModuleDeclaration& transfersDeclaration();

} // namespace orvia::schema::declarations
