#pragma once
// What the super user keeps per operator besides his rights: the systems he
// works in (TAQ005.HandleStart1SysAggre), the addresses he may log in from
// (TAQ005.ipaddress) and the systems whose rights he administers
// (TAQ005.PopeSysAggre). Only the super user changes them: an administrator
// who could widen them would grant himself what nobody gave him. Nobody
// changes the super user's row. Each call is one transaction.

#include "database/procedures/ProcedureRegistry.h"

#include <QStringList>
#include <vector>

namespace orvia::procedures {

// `list` without the systems lying below `system` in the system tree (at any
// depth); `system` itself stays.
QStringList withoutDescendantSystems(db::Connection& connection, const QStringList& list, const QString& system);

// RAQ005_SetStartSystems, RAQ005_SetLoginAddresses, RAQ005_SetSystemAdministrators,
// RAQ005_SetOperatorSystems, RAQ005_AddAdministrator, RAQ005_RemoveAdministrator.
std::vector<ProcedureDefinition> operatorAdministrationProcedures();

} // namespace orvia::procedures
