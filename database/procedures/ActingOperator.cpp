/*
 * The client attached to a call decides everything here. requireClientLogin looks up its login,
 * checkActingOperator fills in or compares the operator parameter, and forLoggedInOperator runs
 * that check ahead of the wrapped body, so a refusal raises before the body has done any work.
 */
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

QString notLoggedInMessage() { return QStringLiteral("尚未登录，不能执行此操作，请先登录。"); }

std::optional<OperatorLogin> requireClientLogin(const ProcedureCall& call)
{
    if (!call.client()) return std::nullopt;
    std::optional<OperatorLogin> login = call.client()->current();
    if (!login) throw EDatabaseError(notLoggedInMessage());
    return login;
}

void checkActingOperator(const ProcedureCall& call, OperatorParam kind, const char* param)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || kind == OperatorParam::None) return;
    // Taken by reference: the login written below goes into the call itself, and the body that
    // runs next reads it as if the client had sent it.
    Variant& value = call.param(QString::fromLatin1(param)).value;
    const QString given = value.isEmpty() ? QString() : value.toString().trimmed();
    if (given.isEmpty()) {
        value = kind == OperatorParam::LoginId ? Variant(login->loginId) : Variant(login->handlerNo);
        return;
    }
    // Login ids compare as numbers, handler numbers without outer blanks or case, so " ab1"
    // matches "AB1".
    const bool same = kind == OperatorParam::LoginId
                          ? intParam(call, param) == login->loginId
                          : given.compare(login->handlerNo.trimmed(), Qt::CaseInsensitive) == 0;
    if (!same && !login->isSuperUser())
        throw EDatabaseError(QStringLiteral("当前登录的操作员不能代替操作员%1执行此操作。").arg(given));
}

ProcedureBody forLoggedInOperator(OperatorParam kind, const char* param, ProcedureBody body)
{
    return [kind, param, body = std::move(body)](const ProcedureCall& call) {
        checkActingOperator(call, kind, param);
        return body(call);
    };
}

} // namespace orvia::procedures
