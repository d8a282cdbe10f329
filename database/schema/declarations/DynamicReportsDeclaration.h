#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// The desk of dynamic reports, the user functions of forms and their cell grids.
inline constexpr int DynamicReportsObject = 3540;
inline constexpr int UserFunctionsObject = 3541;
inline constexpr int FunctionCellsObject = 3542;

// Dynamic reports and the functions of forms: their objects and operations,
// the catalogue texts their choosers read, the subject dialog's phrase and a
// demo report and demo functions to try them on.
const ModuleDeclaration& dynamicReportsDeclaration();

} // namespace orvia::schema::declarations
