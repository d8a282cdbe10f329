#pragma once
// Bills of the demo that run across the areas, for a new user to follow and
// continue: a sales order of December delivered whole, its goods handed out by
// a confirmed stock-out, invoiced and paid; and the monthly charge of a service
// line. They join the modules' demo rows in the demo account set only: the
// modules' tests count their own demo bills without them.

#include "database/schema/ModuleDeclaration.h"

namespace orvia::seed {

const schema::ModuleDeclaration& demoChainsDeclaration();

} // namespace orvia::seed
