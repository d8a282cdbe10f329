#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Assembly and split bills of a depot (TBC034/TBC035, TBC036/TBC037): the
// products they make and take apart, booked into the depot's stock as they are
// saved, their place in the stock menu, and a demo's bills to try.
const ModuleDeclaration& stockAssemblyDeclaration();

} // namespace orvia::schema::declarations
