#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The sales returns: what they book on real-time stock, their place in the
// sales menu and a demo's returns.
const ModuleDeclaration& salesReturnsDeclaration();

} // namespace orvia::schema::declarations
