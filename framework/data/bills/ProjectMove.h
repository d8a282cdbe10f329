#pragma once
// Moving a project of the project tree below another (or to the top): one
// transaction of the register's modify operation in which the data server
// refuses a drop on a closed project, sets the parent (null at the top) and
// rewrites the paths of the project and of every project below it, refusing
// a move below the project itself or one of its own. The tree form's drag
// and the project query's drag both move this way; a refusal raises.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia {

void MoveProject(TADOConnection& connection, const QString& project, const QString& target);

} // namespace orvia
