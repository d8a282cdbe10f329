#pragma once
// What the organisation module adds to an account set.

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

const ModuleDeclaration& organisationDeclaration();

} // namespace orvia::schema::declarations
