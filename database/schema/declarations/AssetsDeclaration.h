#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The fixed assets: the registration, change and disposal bills and the depreciation run, their
// operations and place in the "固定资产" menu, the depreciation methods.
const ModuleDeclaration& assetsDeclaration();

} // namespace orvia::schema::declarations
