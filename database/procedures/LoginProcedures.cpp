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

int setting(const char* name, int fallback)
{
    return Settings::instance().value(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name), fallback).toInt();
}

// Failed logins of one operator slow the next try down and then lock him out
// for a while (TAQ005_Lock, in the account set, so that every server and
// every restart sees it). Server settings: LoginFailuresBeforeLock (10),
// LoginLockSeconds (900), LoginDelayMs (1000: the wait after the third failure
// in a row, doubled after each further one, at most 30 s; a password mistyped
// once or twice costs nothing).
struct LoginLock {
    int failures = 0;
    qint64 nextTryAt = 0;
    qint64 lockedUntil = 0;
};

LoginLock lockOf(ProcSql& sql, int loginId)
{
    LoginLock lock;
    auto row = sql.open(QStringLiteral("SELECT Failures, NextTryAt, LockedUntil FROM TAQ005_Lock WHERE LoginID = ?"), {loginId});
    if (row->next()) {
        lock.failures = int(row->getInt64(0));
        lock.nextTryAt = row->isNull(1) ? 0 : row->getInt64(1);
        lock.lockedUntil = row->isNull(2) ? 0 : row->getInt64(2);
    }
    return lock;
}

void logLoginEvent(ProcSql& sql, int loginId, const QString& what)
{
    sql.execute(QStringLiteral("INSERT INTO TAS060 (LoginID, Operation, OperTime) VALUES (?, ?, ?)"),
                {loginId, what, BusinessClock::now()});
}

// Raises when the operator is locked out or must still wait.
void checkLoginLock(ProcSql& sql, int loginId)
{
    const LoginLock lock = lockOf(sql, loginId);
    const qint64 now = BusinessClock::machineTime().toMSecsSinceEpoch();
    if (lock.lockedUntil > now)
        throw EDatabaseError(QStringLiteral("登录失败次数过多，操作员%1已被锁定，请%2分钟后再试，或请系统管理员解除锁定。")
                                 .arg(loginId)
                                 .arg((lock.lockedUntil - now + 59999) / 60000));
    if (lock.nextTryAt > now)
        throw EDatabaseError(
            QStringLiteral("登录尝试过于频繁，请%1秒后再试。").arg((lock.nextTryAt - now + 999) / 1000));
}

// In a short transaction of its own, after the password check.
void recordFailure(db::Connection& connection, int loginId)
{
    db::Transaction tx(connection);
    ProcSql sql(connection);
    LoginLock lock = lockOf(sql, loginId);
    const qint64 now = BusinessClock::machineTime().toMSecsSinceEpoch();
    ++lock.failures;
    const int limit = std::max(1, setting("LoginFailuresBeforeLock", 10));
    const qint64 delay =
        lock.failures < 3
            ? 0
            : std::min<qint64>(qint64(std::max(0, setting("LoginDelayMs", 1000))) << std::min(lock.failures - 3, 16), 30000);
    lock.nextTryAt = now + delay;
    const bool locks = lock.failures >= limit;
    if (locks) {
        lock.lockedUntil = now + qint64(std::max(0, setting("LoginLockSeconds", 900))) * 1000;
        lock.failures = 0;
    }
    if (sql.execute(QStringLiteral("UPDATE TAQ005_Lock SET Failures = ?, NextTryAt = ?, LockedUntil = ? WHERE LoginID = ?"),
                    {lock.failures, lock.nextTryAt, lock.lockedUntil, loginId}) == 0)
        sql.execute(QStringLiteral("INSERT INTO TAQ005_Lock (LoginID, Failures, NextTryAt, LockedUntil) VALUES (?, ?, ?, ?)"),
                    {loginId, lock.failures, lock.nextTryAt, lock.lockedUntil});
    logLoginEvent(sql, loginId, locks ? QStringLiteral("登录失败，操作员已锁定") : QStringLiteral("登录失败"));
    tx.commit();
}

void clearFailures(db::Connection& connection, int loginId)
{
    ProcSql(connection).execute(QStringLiteral("DELETE FROM TAQ005_Lock WHERE LoginID = ?"), {loginId});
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
    // Failed logins from the client's address, whatever LoginID they name,
    // slow that address down and lock it out.
    PeerLoginThrottle* peers = call.client() ? call.client()->peerThrottle() : nullptr;
    const QString peer = call.client() ? call.client()->peerAddress() : QString();
    const qint64 now = BusinessClock::machineTime().toMSecsSinceEpoch();
    if (peers) {
        if (const auto refused = peers->refusal(peer, now)) throw EDatabaseError(*refused);
    }
    ProcSql sql(call.connection());
    const auto peerFailed = [&](int loginId) {
        if (peers && peers->recordFailure(peer, now))
            logLoginEvent(sql, loginId, QStringLiteral("登录失败过多，地址%1已锁定").arg(peer));
    };
    int loginId = 0;
    try {
        loginId = intParam(call, "@LoginID");
    } catch (const Exception&) {
        peerFailed(0);
        return answer(NoSuchOperator);
    }
    auto row = sql.open(QStringLiteral("SELECT TAQ005.HandlerNo, TAF074.EmpNm, TAF074.StopUseState FROM TAQ005 "
                                       "LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.LoginID = ?"),
                        {loginId});
    if (!row->next()) {
        row.reset();
        peerFailed(loginId);
        return answer(NoSuchOperator);
    }
    const QString handlerNo = row->getString(0);
    const QString handlerName = row->getString(1);
    const bool inUse = !row->isNull(2) && row->getInt64(2) != 0;
    row.reset();

    // Clients are held to the lock-out; the server's own calls are not.
    const bool throttled = call.client() != nullptr;
    if (throttled) checkLoginLock(sql, loginId);
    // The key derivation runs outside any transaction: a guessing client
    // holds no lock that others' saves would wait for.
    const auto verifier = storedPasswordVerifier(call.connection(), loginId);
    if (!verifier || verifier->isEmpty() || !checkPasswordVerifier(*verifier, textParam(call, "@Password"))) {
        if (throttled) recordFailure(call.connection(), loginId);
        peerFailed(loginId);
        return answer(WrongPassword);
    }
    if (throttled) clearFailures(call.connection(), loginId);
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
                       clearFailures(call.connection(), loginId);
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
                       if (PeerLoginThrottle* peers = call.client() ? call.client()->peerThrottle() : nullptr)
                           peers->clear(address);
                       ProcSql sql(call.connection());
                       logLoginEvent(sql, login ? login->loginId : 0, QStringLiteral("解除地址%1的登录锁定").arg(address));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
