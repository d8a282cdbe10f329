/*
 * Puts a local service and a data server around each test, both working on the same account sets,
 * and takes them down again. The path of a relayed request is client, data server on loopback TCP,
 * service on its Unix socket, store. The order of the set-up matters: the store's system database
 * is made first, then the service starts, and only then is the data server configured, because its
 * configuration reads the service's address. The helpers either go through the client's
 * connection, as the program does, or straight to the store's databases, to prepare and check
 * data. The console variant also switches the client's process-wide relay settings on and must
 * switch them off again.
 */
#include "ServiceFixture.h"
#include "tests/support/LogIn.h"
#include "../protocol/TempSettings.h"
#include "tests/support/ServerFixture.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "protocol/SessionKey.h"

#include "app/console/TTCPClientConnect.h"

#include <QUuid>

namespace orvia::testing {

// A failed assertion or a skip returns from here halfway, with the later members still null.
// GoogleTest calls TearDown even then, which is why it tests the pointers before using them.
void ServiceTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", u"PasswordIterations", 2000);
    procedures::registerAccountSetProcedures();
    useQuickTiming();
    if (isPg()) {
        m_pg = db::testing::pgServerFromEnvironment();
        if (!m_pg) {
            if (!db::testing::pgRequired()) GTEST_SKIP() << "PostgreSQL test cluster not running";
            FAIL() << "ORVIA_PG_HOST is not set (start scripts/pg-cluster)";
        }
        // The settings name only the cluster from here on; the system database goes separately in
        // m_systemDb, and the clean-up picks its own.
        m_pg->database.clear();
        m_systemDb = uniqueName(QStringLiteral("sys"));
    }
    // The test's store and the service get equal configurations, so an account set created here is
    // one the service finds too.
    store = std::make_unique<service::AccountSetStore>(storeConfig());
    store->ensureSystemDatabase();

    service::LocalServiceConfig sc;
    // The relay reaches the whole service only over its Unix socket.
    sc.listen = SocketAddress{m_dir.filePath(QStringLiteral("service.sock")), 0};
    sc.store = storeConfig();
    // The plans run when a test asks (runDuePlans), never on the clock.
    sc.planTickMs = 0;
    service = std::make_unique<service::LocalService>(sc);
    service->start();

    // serverConfig() takes the service's address, so this must follow the creation of the service;
    // earlier it would yield an empty address.
    server = std::make_unique<dataserver::DataServer>(serverConfig());
    server->start();
    ASSERT_TRUE(ConnectDataServer(server->serverText()));
}

// The client lets go first, then the data server, then the service behind it, so nothing is
// stopped while the layer above still uses it.
void ServiceTest::TearDown()
{
    SetRelayCaller({});
    DisconnectDataClients();
    if (server) server->stop();
    if (service) service->stop();
    // On SQLite there is nothing to drop: the files lie in m_dir, which deletes its folder when
    // the fixture is destroyed.
    if (m_pg && store) {
        try {
            // PostgreSQL cannot drop the database a session is connected to, so this one connects
            // to "postgres", on a copy of the settings.
            auto admin = db::Connection::open([&] {
                db::ConnectionSettings s = *m_pg;
                s.database = QStringLiteral("postgres");
                return s;
            }());
            // FORCE ends sessions still open on a database, which would otherwise block the drop.
            for (const QString& name : store->list())
                admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name.toLower()));
            admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_systemDb.toLower()));
        } catch (...) {
        }
    }
}

// The 12 hexadecimal digits come from a fresh UUID, so "sys" becomes something like
// "sys_3f9a0c51b27e". On SQLite the stem stays as it is, because each test has a folder of its
// own.
QString ServiceTest::uniqueName(const QString& stem) const
{
    if (!isPg()) return stem;
    return stem + u'_' + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

service::AccountSetStoreConfig ServiceTest::storeConfig() const
{
    service::AccountSetStoreConfig c;
    c.dataFolder = m_dir.filePath(QStringLiteral("data"));
    c.backupFolder = m_dir.filePath(QStringLiteral("backup"));
    if (m_pg) {
        c.postgres = m_pg;
        c.systemDatabase = m_systemDb;
        // The account sets it creates are handed to the data server's own role.
        c.serverRole = qEnvironmentVariable("ORVIA_PG_SERVER_USER");
        c.verifierRole = qEnvironmentVariable("ORVIA_PG_VERIFIER_ROLE");
    }
    return c;
}

// On PostgreSQL the role is replaced in the copy only; m_pg keeps the role that creates and drops
// the databases. On SQLite the data server opens the same data folder as the store.
dataserver::DataServerConfig ServiceTest::serverConfig() const
{
    dataserver::DataServerConfig c;
    c.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
    if (m_pg) {
        c.postgres = m_pg;
        if (!qEnvironmentVariable("ORVIA_PG_SERVER_USER").isEmpty()) c.postgres->user = qEnvironmentVariable("ORVIA_PG_SERVER_USER");
        c.systemDatabase = m_systemDb;
    } else
        c.dataFolder = m_dir.filePath(QStringLiteral("data"));
    c.serviceProgram = service ? service->address() : SocketAddress{};
    return c;
}

QString ServiceTest::createAccountSet(const QString& stem)
{
    const QString name = uniqueName(stem);
    seed::SeedOptions options;
    options.superUserPassword = SuperUserPassword;
    store->create(name, options);
    return name;
}

QString ServiceTest::connectionStringOf(const QString& accountSet)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Password=DATASERVER;User ID=x;Initial Catalog=%1;Data Source=(LOCAL)")
        .arg(accountSet);
}

// Also makes this connection the relay's caller, so a later call for another account set changes
// for whom the relayed requests speak.
std::unique_ptr<TADOConnection> ServiceTest::connectTo(const QString& accountSet)
{
    auto conn = std::make_unique<TADOConnection>(QStringLiteral("DBConn"));
    conn->SetConnectionString(connectionStringOf(accountSet));
    conn->Open();
    SetRelayCaller(RemoteConnection{conn->Name(), conn->SessionKey(), conn->ConnectionString()});
    return conn;
}

// Any loginId but 1 is given the password of login 2, so only 1 and 2 are of use. A refused login
// fails the test, but the connection is still returned.
std::unique_ptr<TADOConnection> ServiceTest::loggedInTo(const QString& accountSet, int loginId)
{
    auto conn = connectTo(accountSet);
    const QString password = loginId == 1 ? SuperUserPassword : seededPassword(2);
    EXPECT_EQ(logIn(*conn, loginId, password), 0) << "login " << loginId;
    return conn;
}

void ServiceTest::direct(const QString& accountSet, const QString& sql)
{
    auto c = db::Connection::open(store->settingsOf(accountSet));
    procedures::ProcSql(*c).execute(sql);
}

// No value gives an empty text, the same as an empty value.
QString ServiceTest::scalarText(const QString& accountSet, const QString& sql)
{
    auto c = db::Connection::open(store->settingsOf(accountSet));
    const auto v = procedures::ProcSql(*c).scalar(sql);
    return v ? v->toString() : QString();
}

void ConsoleRelayTest::SetUp()
{
    ServiceTest::SetUp();
    // A skip or a fatal failure in the base only leaves the base's function. Without this check
    // the code below would use a service that is null.
    if (IsSkipped() || HasFatalFailure()) return;
    TTCPClientConnect& client = GetServiceClient();
    client.RelayThroughDataServer = true;
    client.SetHost(QStringLiteral("(LOCAL)"));
    client.SetPort(service->port());
    ServiceProgramReady = true;
    acc = createAccountSet(QStringLiteral("ACC"));
}

// The client and the ready flag outlive the test, so they are reset for the tests that follow in
// the same process.
void ConsoleRelayTest::TearDown()
{
    GetServiceClient().RelayThroughDataServer = false;
    ServiceProgramReady = false;
    ServiceTest::TearDown();
}

} // namespace orvia::testing
