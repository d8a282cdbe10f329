// Failed logins slow the next try of the operator down and then lock him out
// for the configured time; the super user lifts the lock. On both paths and
// both backends, with short settings.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/seed/AccountSetSeed.h"
#include "platform/core/Settings.h"

#include <chrono>
#include <thread>

using namespace orvia;
using namespace orvia::testing;
using seed::seeded::OperatorLoginId;
using seed::seeded::SuperUserLoginId;

namespace {

class LoginLockoutTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        set("LoginFailuresBeforeLock", 10);
        set("LoginLockSeconds", 1);
        set("LoginDelayMs", 0);
        set("LoginPeerDelayMs", 0);
    }
    void TearDown() override
    {
        for (const char* name : {"LoginFailuresBeforeLock", "LoginLockSeconds", "LoginDelayMs", "LoginPeerDelayMs",
                                 "LoginPeerFailuresBeforeDelay", "LoginPeerFailuresBeforeLock", "LoginPeerLockSeconds"})
            Settings::instance().remove(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name));
        ClientTest::TearDown();
    }
    static void set(const char* name, int value)
    {
        Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name), value);
    }

    // The login's result code, or the error's text.
    static QString attempt(TADOConnection& conn, int loginId, const QString& password)
    {
        try {
            return QString::number(logIn(conn, loginId, password));
        } catch (const Exception& e) {
            return e.message();
        }
    }

    int logged(const QString& operation)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE LoginID = %1 AND Operation = '%2'")
                          .arg(OperatorLoginId)
                          .arg(operation))
            .toInt();
    }
};

TEST_P(LoginLockoutTest, TenWrongPasswordsLockTheOperatorForTheConfiguredTime)
{
    const QString right = seededPassword(OperatorLoginId);
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(attempt(*conn, OperatorLoginId, QStringLiteral("guess%1").arg(i)), u"2") << i;
        // The eleventh try, with the right password, is refused unlooked-at.
        const QString locked = attempt(*conn, OperatorLoginId, right);
        EXPECT_TRUE(locked.contains(QStringLiteral("已被锁定"))) << locked.toStdString();
        EXPECT_GE(logged(QStringLiteral("登录失败，操作员已锁定")), 1);
        // Another operator is not locked.
        EXPECT_EQ(attempt(*conn, SuperUserLoginId, seededPassword(SuperUserLoginId)), u"0");
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        EXPECT_EQ(attempt(*conn, OperatorLoginId, right), u"0") << "accepted after the lock time";
        // A good login starts the count afresh: nine more failures lock nothing.
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(attempt(*conn, OperatorLoginId, QStringLiteral("again%1").arg(i)), u"2");
        EXPECT_EQ(attempt(*conn, OperatorLoginId, right), u"0");
    }
}

TEST_P(LoginLockoutTest, EachFailureMakesTheNextTryWait)
{
    set("LoginDelayMs", 1000);
    auto conn = connect(Path::Remote);
    const QString right = seededPassword(OperatorLoginId);
    // A password mistyped once or twice costs nothing; the third failure in a row makes the next try wait.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(attempt(*conn, OperatorLoginId, QStringLiteral("wrong")), u"2");
    const QString early = attempt(*conn, OperatorLoginId, right);
    EXPECT_TRUE(early.contains(QStringLiteral("过于频繁"))) << early.toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(attempt(*conn, OperatorLoginId, QStringLiteral("wrong")), u"2");
    // The next failure doubles the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_TRUE(attempt(*conn, OperatorLoginId, right).contains(QStringLiteral("过于频繁")));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(attempt(*conn, OperatorLoginId, right), u"0");
}

TEST_P(LoginLockoutTest, OnlyTheSuperUserLiftsALock)
{
    set("LoginLockSeconds", 3600);
    const auto unlock = [](TADOConnection& c) {
        TADOStoredProc p;
        p.SetConnection(&c);
        p.SetProcedureName(QStringLiteral("UnlockOperatorLogin;1"));
        p.Parameters().Refresh();
        p.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(OperatorLoginId);
        p.ExecProc();
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        for (int i = 0; i < 10; ++i) attempt(*conn, OperatorLoginId, QStringLiteral("x"));
        ASSERT_TRUE(attempt(*conn, OperatorLoginId, seededPassword(OperatorLoginId)).contains(QStringLiteral("已被锁定")));
        EXPECT_THROW(unlock(*conn), Exception) << "not before a login";
        // No client SQL reaches the lock either.
        EXPECT_THROW(exec(QStringLiteral("DELETE FROM TAQ005_Lock")), Exception);
        ASSERT_EQ(attempt(*conn, SuperUserLoginId, seededPassword(SuperUserLoginId)), u"0");
        unlock(*conn);
        EXPECT_EQ(logged(QStringLiteral("解除登录锁定")), path == Path::Remote ? 1 : 2);
        EXPECT_EQ(attempt(*conn, OperatorLoginId, seededPassword(OperatorLoginId)), u"0");
        // An ordinary operator may not lift a lock.
        EXPECT_THROW(unlock(*conn), Exception);
    }
}

// The server refuses a login from outside the operator's address list itself:
// a client that never asks "CheckLoginAddress;1" is not logged in either.
TEST_P(LoginLockoutTest, LoginVerifyRefusesAnAddressOutsideTheOperatorsList)
{
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('83', 'login addresses', 1)"));
    const struct {
        const char* list;
        bool admitted;
    } cases[] = {{"{10.1.2.3}", false}, {"", false}, {"{x.y}", false}, {"{192.168.1.9}{127.000.000.001}", true}};
    const QString right = seededPassword(OperatorLoginId);
    for (Path path : BothPaths) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(pathName(path)) + " " + c.list);
            direct(QStringLiteral("UPDATE TAQ005 SET ipaddress = '%1' WHERE LoginID = %2").arg(QString::fromLatin1(c.list)).arg(OperatorLoginId));
            auto conn = connect(path);
            const QString result = attempt(*conn, OperatorLoginId, right);
            if (c.admitted) {
                EXPECT_EQ(result, u"0");
                continue;
            }
            EXPECT_TRUE(result.contains(QStringLiteral("此IP地址无登陆权限"))) << result.toStdString();
            // Not logged in: nothing but the login steps runs.
            TADOQuery q;
            q.SetConnection(conn.get());
            q.SetSQL(QStringLiteral("SELECT COUNT(*) AS n FROM TAS060"));
            EXPECT_THROW(q.Open(), Exception);
            // A wrong password still says only that.
            EXPECT_EQ(attempt(*conn, OperatorLoginId, QStringLiteral("wrong")), u"2");
        }
        // The super user is let in from anywhere.
        auto conn = connect(path);
        EXPECT_EQ(attempt(*conn, SuperUserLoginId, seededPassword(SuperUserLoginId)), u"0");
    }
}

// A guesser who tries one LoginID after another meets the lock of his address:
// after the failures it allows, nobody logs in from there, with any password,
// until the lock time has passed. The failures are counted whatever LoginID
// they name, also one that does not exist.
TEST_P(LoginLockoutTest, FailuresFromOneAddressLockTheAddressWhateverOperatorTheyName)
{
    set("LoginPeerFailuresBeforeLock", 6);
    set("LoginPeerLockSeconds", 3); // long enough for the checks below on a loaded machine
    set("LoginPeerFailuresBeforeDelay", 4);
    set("LoginPeerDelayMs", 200);
    auto conn = connect(Path::Remote);
    const int tried[] = {OperatorLoginId, SuperUserLoginId, 999};
    int failures = 0;
    for (int round = 0; failures < 6; ++round) {
        const int id = tried[round % 3];
        const QString result = attempt(*conn, id, QStringLiteral("guess%1").arg(round));
        if (result.contains(QStringLiteral("过于频繁"))) {
            // From the fourth failure each next try from the address waits.
            EXPECT_GE(failures, 4) << round;
            std::this_thread::sleep_for(std::chrono::milliseconds(450));
            continue;
        }
        EXPECT_EQ(result, id == 999 ? u"1" : u"2") << round;
        ++failures;
    }
    const QString locked = attempt(*conn, OperatorLoginId, seededPassword(OperatorLoginId));
    EXPECT_TRUE(locked.contains(QStringLiteral("该地址已被锁定"))) << locked.toStdString();
    EXPECT_TRUE(attempt(*conn, SuperUserLoginId, seededPassword(SuperUserLoginId)).contains(QStringLiteral("该地址已被锁定")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation LIKE '登录失败过多，地址%已锁定'")).toInt(), 1);
    // No operator reached his own lock: two failures each.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ005_Lock WHERE LockedUntil > 0")).toInt(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    EXPECT_EQ(attempt(*conn, OperatorLoginId, seededPassword(OperatorLoginId)), u"0") << "accepted after the lock time";

    // Only the super user lifts the lock of an address.
    set("LoginPeerDelayMs", 0);
    TADOStoredProc unlock;
    unlock.SetConnection(conn.get());
    unlock.SetProcedureName(QStringLiteral("UnlockPeerLogin;1"));
    unlock.Parameters().Refresh();
    unlock.Parameters().ParamByName(QStringLiteral("@Address")).SetValue(QStringLiteral("127.0.0.1"));
    EXPECT_THROW(unlock.ExecProc(), Exception);
    for (int i = 0; i < 6; ++i) attempt(*conn, 999, QStringLiteral("x"));
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    auto admin = connect(Path::Remote);
    ASSERT_EQ(attempt(*admin, SuperUserLoginId, seededPassword(SuperUserLoginId)), u"0");
    for (int i = 0; i < 6; ++i) attempt(*conn, 999, QStringLiteral("y"));
    ASSERT_TRUE(attempt(*conn, OperatorLoginId, seededPassword(OperatorLoginId)).contains(QStringLiteral("该地址已被锁定")));
    TADOStoredProc lift;
    lift.SetConnection(admin.get());
    lift.SetProcedureName(QStringLiteral("UnlockPeerLogin;1"));
    lift.Parameters().Refresh();
    lift.Parameters().ParamByName(QStringLiteral("@Address")).SetValue(QStringLiteral("127.0.0.1"));
    lift.ExecProc();
    EXPECT_EQ(attempt(*conn, OperatorLoginId, seededPassword(OperatorLoginId)), u"0");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '解除地址127.0.0.1的登录锁定'")).toInt(), 1);
}

ORVIA_BOTH_BACKENDS(LoginLockoutTest);

} // namespace
