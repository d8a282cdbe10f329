// What a client can make of the databases behind the server: it opens only
// account sets, not the cluster's own databases nor a database that is no
// account set (and installs nothing into them); a literal stays a literal
// whatever the database's string settings say; a statement that runs past the
// server's time limit is cancelled with a clear message. On both backends.
#include "tests/support/ServerFixture.h"
#include "database/schema/SchemaInstaller.h"
#include "database/procedures/PasswordVerifier.h"
#include "platform/db/RecordsetFile.h"

#include <QDir>

using namespace orvia;
using namespace orvia::testing;

namespace {

class DatabaseLockdownTest : public ServerTest {
protected:
    RemoteConnection on(const QString& database) const
    {
        return RemoteConnection{QStringLiteral("DBConn"), GetSessionKey(QStringLiteral("DBConn"), 9),
                                QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1").arg(database)};
    }

    // The tables of a database, straight from the backend.
    int tableCount(const db::ConnectionSettings& s)
    {
        auto c = db::Connection::open(s);
        auto rows = c->query(isPg() ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                                     "table_schema = 'public'")
                                    : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"));
        return rows->next() ? int(rows->getInt64(0)) : -1;
    }
};

TEST_P(DatabaseLockdownTest, OnlyAccountSetsAreOpenedAndNothingIsInstalledIntoOtherDatabases)
{
    // A database of the server that is no account set.
    db::ConnectionSettings plain = settings();
    QString plainName;
    if (isPg()) {
        plainName = scratch().databaseName() + QStringLiteral("_plain");
        db::Connection::open(settings())->executeScript(QStringLiteral("CREATE DATABASE %1").arg(plainName));
        plain.database = plainName;
    } else {
        plainName = QStringLiteral("plain");
        plain.file = QFileInfo(settings().file).absoluteDir().filePath(QStringLiteral("plain.db"));
        db::Connection::open(plain);
    }
    QStringList names{plainName};
    if (isPg()) names << QStringLiteral("template1") << QStringLiteral("postgres");
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        try {
            RemoteQueryOpen(on(name), QStringLiteral("SELECT COUNT(*) AS N FROM TAQ001"));
            ADD_FAILURE() << "opened";
        } catch (const EDataServerError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("账套数据库“%1”不存在。").arg(name));
        }
        db::ConnectionSettings s = plain;
        if (isPg()) s.database = name;
        EXPECT_EQ(tableCount(s), 0) << "nothing installed";
    }
    if (isPg()) db::Connection::open(settings())->executeScript(QStringLiteral("DROP DATABASE %1").arg(plainName));
    // The account set itself opens.
    EXPECT_NO_THROW(RemoteQueryOpen(remote(), QStringLiteral("SELECT COUNT(*) AS N FROM TAQ001")));
}

TEST_P(DatabaseLockdownTest, ABackslashBeforeAQuoteStaysInsideItsLiteral)
{
    // A database whose strings treat the backslash as an escape: the server's
    // connections do not.
    if (isPg()) {
        db->executeScript(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(scratch().databaseName()));
        startServer(serverConfig());
        ASSERT_TRUE(ConnectDataServer(serverText()));
    }
    auto rs = loadRecordset(RemoteQueryOpen(
        remote(), QStringLiteral("SELECT 'a\\' AS x, ' union select Verifier from TAQ005_Verifier --' AS y FROM TAQ001 "
                                 "WHERE LoginID IS NULL OR 1 = 1")));
    ASSERT_LE(rs->rowCount(), 1u);
    if (rs->rowCount() == 1) {
        EXPECT_EQ(cell(*rs, 0, QStringLiteral("x")).toString(), QStringLiteral("a\\"));
        EXPECT_EQ(cell(*rs, 0, QStringLiteral("y")).toString(), QStringLiteral(" union select Verifier from TAQ005_Verifier --"));
    }
    auto one = loadRecordset(RemoteQueryOpen(remote(), QStringLiteral("SELECT 'a\\' AS x, ' union select 1 --' AS y")));
    ASSERT_EQ(one->rowCount(), 1u);
    EXPECT_EQ(cell(*one, 0, QStringLiteral("x")).toString(), QStringLiteral("a\\"));
    EXPECT_EQ(cell(*one, 0, QStringLiteral("y")).toString(), QStringLiteral(" union select 1 --"));
}

TEST_P(DatabaseLockdownTest, AStatementPastTheTimeLimitIsCancelledWithAClearMessage)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.statementTimeoutMs = 300;
    startServer(config);
    ASSERT_TRUE(ConnectDataServer(serverText()));
    db->executeScript(sql("CREATE TABLE TBig AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "SELECT i AS ID FROM n",
                          "CREATE TABLE TBig AS SELECT generate_series(1, 3000) AS ID"));
    const auto started = std::chrono::steady_clock::now();
    try {
        RemoteQueryOpen(remote(), QStringLiteral("SELECT COUNT(*) AS N FROM TBig a CROSS JOIN TBig b CROSS JOIN TBig c"));
        ADD_FAILURE() << "ran to the end";
    } catch (const EDataServerError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("0.3秒的时间限制"))) << e.message().toStdString();
    }
    // Cancelled, not left to run: the answer came long before the statement's end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    // The session goes on.
    auto rs = loadRecordset(RemoteQueryOpen(remote(), QStringLiteral("SELECT COUNT(*) AS N FROM TBig")));
    EXPECT_EQ(cell(*rs, 0, QStringLiteral("N")).toInt64(), 3000);
}

// PostgreSQL: the server connects as a role that is no superuser and cannot
// read the password verifiers, neither their table nor its planner
// statistics, yet logs operators in through the verifier function.
TEST_P(DatabaseLockdownTest, TheServersRoleIsNoSuperuserAndReadsNoVerifier)
{
    if (!isPg()) GTEST_SKIP() << "PostgreSQL roles";
    ASSERT_FALSE(serverRole().isEmpty()) << "scripts/pg-cluster names the server's role";
    auto admin = db::Connection::open(settings());
    procedures::setOperatorPassword(*admin, 7, procedures::passwordDigest(QStringLiteral("secret7")));
    admin->executeScript(QStringLiteral("ANALYZE taq005_verifier"));
    {
        auto analysed = admin->query(QStringLiteral("SELECT COUNT(*) FROM pg_stats WHERE tablename = 'taq005_verifier'"));
        ASSERT_TRUE(analysed->next());
        ASSERT_GT(analysed->getInt64(0), 0) << "statistics to hide";
    }

    db::ConnectionSettings asServer = settings();
    asServer.user = serverRole();
    auto server = db::Connection::open(asServer);
    auto super = server->query(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"));
    ASSERT_TRUE(super->next());
    EXPECT_FALSE(super->value(0).toBool());
    super.reset();
    for (const char* sql : {"SELECT Verifier FROM taq005_verifier", "SELECT * FROM pg_statistic",
                            "UPDATE taq005_verifier SET Verifier = 'x'", "SELECT * FROM pg_authid"})
        EXPECT_THROW(server->query(QString::fromLatin1(sql))->next(), db::EDbError) << sql;
    auto stats = server->query(QStringLiteral("SELECT COUNT(*) FROM pg_stats WHERE tablename = 'taq005_verifier'"));
    ASSERT_TRUE(stats->next());
    EXPECT_EQ(stats->getInt64(0), 0) << "the verifiers' statistics are shown to the server's role";
    stats.reset();
    // Its own tables it reads and writes; the verifier of one operator it gets through the function.
    EXPECT_NO_THROW(server->execute(QStringLiteral("UPDATE TAQ001 SET ObjectNo = ObjectNo WHERE 1 = 0")));
    const auto stored = procedures::storedPasswordVerifier(*server, 7);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(procedures::checkPasswordVerifier(*stored, procedures::passwordDigest(QStringLiteral("secret7"))));
    EXPECT_NO_THROW(procedures::setOperatorPassword(*server, 7, procedures::passwordDigest(QStringLiteral("other"))));
    EXPECT_TRUE(procedures::checkPasswordVerifier(*procedures::storedPasswordVerifier(*admin, 7),
                                                  procedures::passwordDigest(QStringLiteral("other"))));
}

ORVIA_BOTH_BACKENDS(DatabaseLockdownTest);

} // namespace
