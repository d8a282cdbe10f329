#pragma once
// The system module's share of an account set: the operations, phrases and
// menus of the framework and of the system's own windows.

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

const ModuleDeclaration& systemDeclaration();

} // namespace orvia::schema::declarations
