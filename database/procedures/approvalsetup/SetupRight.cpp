/*
 * Guards changes to an approval set-up by raising an error for a client login that does not
 * administer the object; a call without a login passes.
 */
#include "database/procedures/approvalsetup/SetupRight.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/RightsAdministration.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

void requireSetupRight(const ProcedureCall& call, int objectNo, const QString& what)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    // An object number of zero or less is refused before administersObject is asked.
    if (login && (objectNo <= 0 || !administersObject(call.connection(), *login, objectNo)))
        throw EDatabaseError(QStringLiteral("您没有修改“%1”审批设置的权限。").arg(what));
}

void requireSetupRight(const ProcedureCall& call, int objectNo)
{
    requireSetupRight(call, objectNo, objectName(call.connection(), objectNo));
}

} // namespace orvia::procedures
