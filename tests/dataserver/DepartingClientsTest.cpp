// Six hundred client processes log in, work a little and go away, many at a
// time. Their sessions must not pile up: the server ends them as their
// connections close, its database connections stay within the account set's
// pool, its open descriptors come back to where they were, and a new client is
// served as well as the first one was.
#include "tests/support/ServerFixture.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/schema/SchemaInstaller.h"
#include "platform/core/Settings.h"
#include "platform/db/RecordsetFile.h"
#include "protocol/TextCipher.h"

#include <QDir>
#include <QUuid>

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int Clients = 600;
constexpr int AtOnce = 24;
constexpr int PoolSize = 6;
// The pool's and, beside them, the logins' own.
const int MostConnections = PoolSize + dataserver::ServerLimits{}.preLoginPoolShare;
constexpr int FirstLoginId = 2;
const QString Password = QStringLiteral("depart");

int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot).size()); }

class DepartingClientsTest : public ServerTest {
protected:
    bool serverRequiresLogin() const override { return true; }

    void SetUp() override
    {
        Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", u"PasswordIterations", 1000);
        procedures::registerAccountSetProcedures();
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto suite = schema::openAccountSet(settings());
        // An operator per thread: the logins of one operator from one address take turns,
        // and twenty-four of them queued behind each other are not what is measured here.
        for (int t = 0; t < AtOnce; ++t) {
            const int id = FirstLoginId + t;
            suite->executeScript(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('%1', '%1', 1);"
                                                "INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (%1, '%1', 3)")
                                     .arg(id));
            procedures::setOperatorPassword(*suite, id, procedures::passwordDigest(Password));
        }
        dataserver::DataServerConfig c = serverConfig();
        c.limits.poolSize = PoolSize;
        // All of them on loopback, many logging in at once.
        c.limits.maxPreLoginConnectionsPerPeer = 64;
        c.limits.maxPreLoginSessionsPerPeer = 64;
        startServer(c);
    }

    // One client process: its own GUID, a connection per request that closes
    // after it (the throw-away client of another name), a login and two reads.
    void oneClient(int loginId = FirstLoginId)
    {
        const QString process = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        const RemoteConnection conn{QStringLiteral("OTHER_127.0.0.1_%1").arg(serverPort()), process + QStringLiteral("*DBConn*1"),
                                    connectionString()};
        TParameters login;
        login.CreateParameter(QStringLiteral("@LoginID"), ftInteger, pdInput, 0, Variant(loginId));
        login.CreateParameter(QStringLiteral("@Password"), ftString, pdInput, 32, Variant(GetMD5String(Password)));
        RemoteStoredProcExecute(conn, QStringLiteral("LoginVerify;1"), login, false);
        if (login.ParamByName(QStringLiteral("@Result")).Value.toInt() != 0) throw Exception(QStringLiteral("login refused"));
        TParameters none;
        for (int i = 0; i < 2; ++i) {
            const auto rs = loadRecordset(RemoteDataSetOpen(conn, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074"), none));
            if (rs->rowCount() != AtOnce) throw Exception(QStringLiteral("the operators' employees are missing"));
        }
    }

    int postgresConnections()
    {
        auto c = db->query(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND pid <> pg_backend_pid()"));
        return c->next() ? int(c->getInt64(0)) : -1;
    }
};

TEST_P(DepartingClientsTest, SixHundredDepartedClientsLeaveNothingBehind)
{
    oneClient(); // the pool's first connection and the schema's first check belong to the idle state
    for (int i = 0; i < 100 && server().sessionCount() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int idle = openDescriptors();

    std::atomic<int> next{0}, failures{0};
    std::atomic<int> mostConnections{0};
    std::mutex firstLock;
    QString firstError;
    std::vector<std::thread> threads;
    for (int t = 0; t < AtOnce; ++t) {
        threads.emplace_back([&, t] {
            while (next++ < Clients) {
                try {
                    oneClient(FirstLoginId + t);
                } catch (const Exception& e) {
                    if (failures++ == 0) {
                        std::lock_guard lock(firstLock);
                        firstError = e.message();
                    }
                }
                const int open = server().databaseConnections(m_accountSet);
                for (int seen = mostConnections; open > seen && !mostConnections.compare_exchange_weak(seen, open);) {
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(failures, 0) << firstError.toStdString();
    EXPECT_LE(mostConnections, MostConnections);
    EXPECT_GE(mostConnections, 1);

    // The sessions of departed clients end as their connections close; under the
    // sanitizers on a busy machine the last of 600 may take some seconds to go.
    for (int i = 0; i < 1500 && server().sessionCount() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server().sessionCount(), 0);
    EXPECT_LE(server().databaseConnections(m_accountSet), MostConnections);
    if (isPg()) {
        // A backend whose connection the pool has just closed leaves the activity view a moment later.
        for (int i = 0; i < 200 && postgresConnections() > MostConnections; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_LE(postgresConnections(), MostConnections);
    }
    EXPECT_LE(openDescriptors(), idle + 50) << "idle: " << idle;

    // And a new client is served.
    EXPECT_NO_THROW(oneClient());
}

ORVIA_BOTH_BACKENDS(DepartingClientsTest);

} // namespace
