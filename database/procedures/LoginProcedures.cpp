#include "database/procedures/AccountSetProcedures.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

enum LoginResult { Accepted = 0, NoSuchOperator = 1, WrongPassword = 2, OperatorDisabled = 3 };

// The password is checked before the operator's state, so that only someone
// who knows it learns that the operator is disabled. The client process is
// logged in as the operator when he is accepted. Any other outcome authenticates
// nobody and leaves an earlier login as it was: a mistyped password when the
// operator changes his password must not end his session behind the client's back.
std::unique_ptr<db::Cursor> loginVerify(const ProcedureCall& call)
{
    for (const char* name : {"@HandlerNo", "@HandlerNm", "@LoginTime"}) call.param(QString::fromLatin1(name)).value = Variant::null();
    auto answer = [&](int result) -> std::unique_ptr<db::Cursor> {
        call.param(QStringLiteral("@Result")).value = result;
        call.setReturnValue(0);
        return nullptr;
    };
    int loginId = 0;
    try {
        loginId = intParam(call, "@LoginID");
    } catch (const Exception&) {
        return answer(NoSuchOperator);
    }
    ProcSql sql(call.connection());
    auto row = sql.open(QStringLiteral("SELECT TAQ005.HandlerNo, TAF074.EmpNm, TAF074.StopUseState FROM TAQ005 "
                                       "LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.LoginID = ?"),
                        {loginId});
    if (!row->next()) return answer(NoSuchOperator);
    const QString handlerNo = row->getString(0);
    const QString handlerName = row->getString(1);
    const bool inUse = !row->isNull(2) && row->getInt64(2) != 0;
    row.reset();

    const auto verifier = sql.scalar(QStringLiteral("SELECT Verifier FROM TAQ005_Verifier WHERE LoginID = ?"), {loginId});
    if (!verifier || verifier->isEmpty() || !checkPasswordVerifier(verifier->toString(), textParam(call, "@Password")))
        return answer(WrongPassword);
    if (loginId != 1 && !inUse) return answer(OperatorDisabled);

    call.param(QStringLiteral("@HandlerNo")).value = handlerNo;
    call.param(QStringLiteral("@HandlerNm")).value = handlerName;
    call.param(QStringLiteral("@LoginTime")).value = BusinessClock::now();
    if (call.client()) call.client()->record(OperatorLogin{loginId, handlerNo});
    return answer(Accepted);
}

} // namespace

std::vector<ProcedureDefinition> loginProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("LoginVerify;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@Password", ftString, 70),
                    output("@Result", ftInteger), output("@HandlerNo", ftString, 20), output("@HandlerNm", ftString, 50),
                    output("@LoginTime", ftDateTime)},
                   loginVerify});
    return out;
}

} // namespace orvia::procedures
