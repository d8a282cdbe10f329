#pragma once
// What facilities and metering add to an account set: facility kinds,
// classes, facilities with their use numbers and the use bills lending them;
// metering units, meter types, meters and metering bills with their lines;
// their code-table lists, and the menu "设施计量".

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

inline constexpr int FacilityDeskObject = 20202;
inline constexpr int FacilityKindObject = 20203;
inline constexpr int FacilityRegistrationObject = 20204;
inline constexpr int FacilityUseObject = 20205;
inline constexpr int MeterTypeObject = 20211;
inline constexpr int MeteringUnitObject = 20212;
inline constexpr int MeterObject = 20213;
inline constexpr int MeteringBillObject = 20214;

const ModuleDeclaration& facilitiesDeclaration();

} // namespace orvia::schema::declarations
