#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/PeerLoginThrottle.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/SessionProcedures.h"
#include "platform/core/Settings.h"

#include <QDateTime>
#include <algorithm>

namespace orvia::procedures {

namespace {

enum LoginResult { Accepted = 0, NoSuchOperator = 1, WrongPassword = 2, OperatorDisabled = 3 };

void logLoginEvent(ProcSql& sql, int loginId, const QString& what)
{
    sql.execute(QStringLiteral("INSERT INTO TAS060 (LoginID, Operation, OperTime) VALUES (?, ?, ?)"),
                {loginId, what, BusinessClock::now()});
}

// Locks of an older release, kept in the account set by operator alone.
void clearStoredLock(db::Connection& connection, int loginId)
{
    ProcSql(connection).execute(QStringLiteral("DELETE FROM TAQ005_Lock WHERE LoginID = ?"), {loginId});
}

// The throttle of the client's server; the server's own calls have none and are not held to it.
PeerLoginThrottle* throttleOf(const ProcedureCall& call)
{
    return call.client() ? call.client()->peerThrottle() : nullptr;
}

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
    bool readable = true;
    try {
        loginId = intParam(call, "@LoginID");
    } catch (const Exception&) {
        readable = false;
    }
    // Counted as failed before the password is looked at (PeerLoginThrottle.h),
    // by the operator and address, and by the address.
    PeerLoginThrottle* throttle = throttleOf(call);
    const QString peer = call.client() ? call.client()->peerAddress() : QString();
    PeerLoginThrottle::Attempt attempt;
    if (throttle) {
        if (const auto refused = throttle->admit(peer, loginId, BusinessClock::machineTime().toMSecsSinceEpoch(), attempt))
            throw EDatabaseError(*refused);
    }
    struct Turn {
        PeerLoginThrottle* throttle;
        const PeerLoginThrottle::Attempt& attempt;
        ~Turn()
        {
            if (throttle) throttle->finished(attempt);
        }
    } turn{throttle, attempt};
    ProcSql sql(call.connection());
    const auto failed = [&](int result) {
        logLoginEvent(sql, loginId, attempt.locksOperator ? QStringLiteral("登录失败，操作员已锁定") : QStringLiteral("登录失败"));
        if (attempt.locksPeer) logLoginEvent(sql, loginId, QStringLiteral("登录失败过多，地址%1已锁定").arg(peer));
        return answer(result);
    };
    const auto noSuchOperator = [&] {
        if (throttle) throttle->noSuchOperator(attempt);
        return failed(NoSuchOperator);
    };
    if (!readable) return noSuchOperator();
    auto row = sql.open(QStringLiteral("SELECT TAQ005.HandlerNo, TAF074.EmpNm, TAF074.StopUseState FROM TAQ005 "
                                       "LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.LoginID = ?"),
                        {loginId});
    if (!row->next()) {
        row.reset();
        return noSuchOperator();
    }
    const QString handlerNo = row->getString(0);
    const QString handlerName = row->getString(1);
    const bool inUse = !row->isNull(2) && row->getInt64(2) != 0;
    row.reset();

    // The key derivation runs outside any transaction: a guessing client
    // holds no lock that others' saves would wait for.
    const auto verifier = storedPasswordVerifier(call.connection(), loginId);
    if (!verifier || verifier->isEmpty() || !checkPasswordVerifier(*verifier, textParam(call, "@Password")))
        return failed(WrongPassword);
    if (throttle) throttle->accepted(attempt);
    if (loginId != 1 && !inUse) return answer(OperatorDisabled);
    // Limited to his addresses, he is refused here, not by the client after
    // the login: a client of one's own would skip that.
    if (call.client() && !loginAddressAllowed(call.connection(), loginId, call.client()->peerAddress()))
        throw EDatabaseError(QStringLiteral("此IP地址无登陆权限"));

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
    out.back().ownTransactions = true;
    // The super user lifts an operator's lock-out.
    out.push_back({QStringLiteral("UnlockOperatorLogin;1"), {returnValue(), input("@LoginID", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const std::optional<OperatorLogin> login = requireClientLogin(call);
                       if (login && !login->isSuperUser())
                           throw EDatabaseError(QStringLiteral("只有系统管理员可以解除操作员的登录锁定。"));
                       const int loginId = intParam(call, "@LoginID");
                       ProcSql sql(call.connection());
                       clearStoredLock(call.connection(), loginId);
                       if (PeerLoginThrottle* throttle = throttleOf(call)) throttle->clearOperator(loginId);
                       logLoginEvent(sql, loginId, QStringLiteral("解除登录锁定"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // The super user lifts the lock-out of an address.
    out.push_back({QStringLiteral("UnlockPeerLogin;1"), {returnValue(), input("@Address", ftString, 64)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const std::optional<OperatorLogin> login = requireClientLogin(call);
                       if (login && !login->isSuperUser())
                           throw EDatabaseError(QStringLiteral("只有系统管理员可以解除地址的登录锁定。"));
                       const QString address = textParam(call, "@Address").trimmed();
                       if (PeerLoginThrottle* throttle = throttleOf(call)) throttle->clear(address);
                       ProcSql sql(call.connection());
                       logLoginEvent(sql, login ? login->loginId : 0, QStringLiteral("解除地址%1的登录锁定").arg(address));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
