#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The sales deliveries: their delivery texts, what a delivery books on
// real-time stock, their place in the sales menu and a demo's deliveries.
const ModuleDeclaration& salesDeliveriesDeclaration();

} // namespace orvia::schema::declarations
