#include "database/procedures/BillKindRight.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

bool holdsRightOnKind(db::Connection& connection, const OperatorLogin& login, const QString& blKindNo)
{
    if (login.isSuperUser()) return true;
    return ProcSql(connection)
        .scalar(QStringLiteral("SELECT TOP 1 TAQ001.ID FROM TAQ001 INNER JOIN TAS030 ON TAS030.ObjectNo = TAQ001.ObjectNo "
                               "WHERE TAQ001.LoginID = ? AND TAS030.BlKindNo = ?"),
                {login.loginId, blKindNo.trimmed()})
        .has_value();
}

QString noRightOnKindMessage(const QString& blKindNo)
{
    return QStringLiteral("当前操作员没有单据种类“%1”的操作权限。").arg(blKindNo.trimmed());
}

void requireRightOnKind(const ProcedureCall& call, const QString& blKindNo)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (login && !holdsRightOnKind(call.connection(), *login, blKindNo))
        throw EDatabaseError(noRightOnKindMessage(blKindNo));
}

ProcedureBody withRightOnKind(const char* kindParam, ProcedureBody body)
{
    return [kindParam, body = std::move(body)](const ProcedureCall& call) {
        requireRightOnKind(call, textParam(call, kindParam));
        return body(call);
    };
}

void requireRightOnKindOfEach(std::vector<ProcedureDefinition>& definitions)
{
    for (ProcedureDefinition& def : definitions)
        for (const char* name : {"@BlKindNo", "@ExamineBlKindNo", "@BlTypeNo", "@BLTYSN"}) {
            const bool takes = std::any_of(def.parameters.begin(), def.parameters.end(), [&](const ProcedureParameter& p) {
                return p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            });
            if (!takes) continue;
            def.body = withRightOnKind(name, std::move(def.body));
            break;
        }
}

} // namespace orvia::procedures
