#pragma once
// What the products, depots and services module adds to an account set.

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

const ModuleDeclaration& productsDeclaration();

} // namespace orvia::schema::declarations
