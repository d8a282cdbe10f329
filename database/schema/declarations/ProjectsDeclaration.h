#pragma once
// What the service side adds to an account set: the service demands and
// installation bills with their equipment rows, the equipment ledger, the
// record kinds, and the menu "服务管理".

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

inline constexpr int ServiceDemandObject = 4001;
inline constexpr int EquipmentLedgerObject = 4020;
inline constexpr int OpportunityObject = 4002;
inline constexpr int ProjectRegisterObject = 4003;
inline constexpr int ProjectTreeObject = 4004;
inline constexpr int ProjectOverviewObject = 4005;
// The grades of an opportunity's progress: project, sales, deal certainty.
inline constexpr int ProjectProgressObject = 4006;
inline constexpr int SalesProgressObject = 4007;
inline constexpr int CertaintyObject = 4008;
// The return visits of service demands, and the tasks given for them.
inline constexpr int ReturnVisitObject = 4021;
inline constexpr int ServiceTaskObject = 4022;
// The text templates forms fill their texts from.
inline constexpr int TextTemplateObject = 4023;

const ModuleDeclaration& projectsDeclaration();

} // namespace orvia::schema::declarations
