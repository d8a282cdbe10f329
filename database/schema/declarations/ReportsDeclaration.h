#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The standard reports: their report objects, the operations of every
// report form and the reports' place in the menu.
const ModuleDeclaration& reportsDeclaration();

} // namespace orvia::schema::declarations
