/*
 * Prepares a client test over a copied account set, with the account set's procedures registered
 * and both the remote and local paths available. SetUp opens suite as a separate connection,
 * through which direct and scalar reach the database without adding to the recorded requests. A
 * test gets its client connection from connect, or from loggedIn when it needs a user, and reads
 * the commands with sent.
 */
#include "tests/support/ClientFixture.h"
#include "tests/support/AccountSetTemplate.h"
#include "tests/support/LogIn.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TLoginHandOver.h"
#include "platform/core/Settings.h"
#include "services/dataserver/InProcessDataServer.h"

namespace orvia::testing {

void ClientTest::SetUp()
{
    // The seed's verifiers are quick to check: logins cost the cases little.
    Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", u"PasswordIterations", 2000);
    ServerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    procedures::registerAccountSetProcedures();
    suite = openCopiedAccountSet(settings());
    setLocalDataEngine(std::make_shared<dataserver::InProcessDataServer>(serverConfig()));
    auto seen = m_seen;
    setRequestObserver([seen](const QString& command, bool) { seen->push_back(command); });
}

void ClientTest::TearDown()
{
    // A login a case made is handed over to the next case's fresh server otherwise.
    SetProcessLoginHandOver({});
    setRequestObserver({});
    setLocalDataEngine({});
    // Suite is closed before the base tears down the database it is connected to.
    suite.reset();
    ServerTest::TearDown();
}

std::unique_ptr<TADOConnection> ClientTest::connect(Path path)
{
    auto conn = std::make_unique<TADOConnection>(QStringLiteral("DBConn"));
    conn->SetConnectionString(connectionString());
    conn->ForceLocal = path == Path::Local;
    conn->Open();
    return conn;
}

std::unique_ptr<TADOConnection> ClientTest::loggedIn(Path path, int loginId)
{
    auto conn = connect(path);
    // A refused login marks the test as failed but does not stop it; the caller still gets the
    // open connection.
    EXPECT_EQ(logIn(*conn, loginId, seededPassword(loginId)), 0) << "login " << loginId;
    return conn;
}

void ClientTest::direct(const QString& sql) { procedures::ProcSql(*suite).execute(sql); }

Variant ClientTest::scalar(const QString& sql)
{
    const auto v = procedures::ProcSql(*suite).scalar(sql);
    return v ? *v : Variant();
}

QStringList ClientTest::sent()
{
    QStringList out = *m_seen;
    // Reading empties the list, so each call gives only the commands since the previous one,
    // unlike AdoTest::sent, which leaves them in place.
    m_seen->clear();
    return out;
}

} // namespace orvia::testing
