#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The external units: customers and suppliers with their rows, areas and classes.
const ModuleDeclaration& customersDeclaration();

} // namespace orvia::schema::declarations
