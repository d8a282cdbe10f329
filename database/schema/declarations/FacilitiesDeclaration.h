#pragma once
// What metering adds to an account set: metering units, meter types, meters
// and metering bills with their lines, their code-table lists, and the menu
// "设施计量".

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

inline constexpr int MeterTypeObject = 20211;
inline constexpr int MeteringUnitObject = 20212;
inline constexpr int MeterObject = 20213;
inline constexpr int MeteringBillObject = 20214;

const ModuleDeclaration& facilitiesDeclaration();

} // namespace orvia::schema::declarations
