#pragma once
// Who may change a bill kind's approval set-up: the super user, or an
// administrator of a system the kind's object lies in. The set-up's
// procedures check it for the client they run for; the server's own calls pass.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

// Raises "您没有修改“what”审批设置的权限。" unless the call's client may set the object up.
void requireSetupRight(const ProcedureCall& call, int objectNo, const QString& what);
// The same for the object, named by its own name.
void requireSetupRight(const ProcedureCall& call, int objectNo);

} // namespace orvia::procedures
