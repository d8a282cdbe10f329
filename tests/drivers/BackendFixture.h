#pragma once
// A fresh, empty database on each backend for every test: a file in a temporary
// folder on SQLite, a database of its own on the test cluster on PostgreSQL (so that
// tests running in parallel never meet). The cluster is found through ORVIA_PG_HOST,
// ORVIA_PG_PORT and ORVIA_PG_USER, which scripts/pg-cluster exports; when the cluster
// is required (ORVIA_PG_REQUIRED or CI set) and missing, the test fails instead of
// being skipped.

#include "platform/db/drivers/Driver.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

// Readable failure output for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orvia::db::testing {

inline std::optional<ConnectionSettings> pgServerFromEnvironment()
{
    const QByteArray host = qgetenv("ORVIA_PG_HOST");
    if (host.isEmpty()) return std::nullopt;
    ConnectionSettings s;
    s.backend = Backend::PostgreSQL;
    s.host = QString::fromLocal8Bit(host);
    s.port = qEnvironmentVariableIntValue("ORVIA_PG_PORT");
    if (s.port == 0) s.port = 5432;
    s.user = qEnvironmentVariable("ORVIA_PG_USER", QStringLiteral("orvia"));
    s.database = QStringLiteral("postgres");
    return s;
}

inline bool pgRequired() { return !qgetenv("ORVIA_PG_REQUIRED").isEmpty() || !qgetenv("CI").isEmpty(); }

// Creates and drops one database of a backend.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Backend backend) : m_backend(backend) {}
    ~ScratchDatabase() { drop(); }

    // Empty text on success, else why the database could not be made.
    QString create()
    {
        if (m_backend == Backend::SQLite) {
            if (!m_dir.isValid()) return QStringLiteral("no temporary folder");
            m_settings.backend = Backend::SQLite;
            m_settings.file = m_dir.filePath(QStringLiteral("suite.db"));
            return {};
        }
        auto server = pgServerFromEnvironment();
        if (!server) return QStringLiteral("ORVIA_PG_HOST is not set (start scripts/pg-cluster)");
        m_server = *server;
        m_name = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
        try {
            auto admin = Connection::open(m_server);
            admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(m_name));
        } catch (const std::exception& e) {
            m_name.clear();
            return QString::fromUtf8(e.what());
        }
        m_settings = m_server;
        m_settings.database = m_name;
        return {};
    }

    void drop()
    {
        if (m_name.isEmpty()) return;
        try {
            auto admin = Connection::open(m_server);
            admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        } catch (...) {
        }
        m_name.clear();
    }

    const ConnectionSettings& settings() const { return m_settings; }
    QString databaseName() const { return m_name; }

private:
    Backend m_backend;
    QTemporaryDir m_dir;
    ConnectionSettings m_server;
    ConnectionSettings m_settings;
    QString m_name;
};

class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        QString why = m_scratch.create();
        if (!why.isEmpty()) {
            if (backend() == Backend::PostgreSQL && !pgRequired() && !pgServerFromEnvironment())
                GTEST_SKIP() << "PostgreSQL test cluster not running: " << why.toStdString();
            FAIL() << "cannot create the test database: " << why.toStdString();
        }
        db = connect();
    }

    Backend backend() const { return GetParam(); }
    bool isPg() const { return GetParam() == Backend::PostgreSQL; }
    // A further connection to the same database.
    std::unique_ptr<Connection> connect(int busyTimeoutSeconds = 5)
    {
        ConnectionSettings s = m_scratch.settings();
        s.busyTimeoutSeconds = busyTimeoutSeconds;
        return Connection::open(s);
    }
    const ConnectionSettings& settings() const { return m_scratch.settings(); }
    ScratchDatabase& scratch() { return m_scratch; }

    // Picks the text for the backend of this run.
    QString sql(const char* sqlite, const char* pg) const { return QString::fromUtf8(isPg() ? pg : sqlite); }

    ScratchDatabase m_scratch{GetParam()};
    std::unique_ptr<Connection> db;
};

inline std::string backendParamName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

#define ORVIA_BOTH_BACKENDS(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                             \
                             ::testing::Values(::orvia::db::Backend::SQLite, ::orvia::db::Backend::PostgreSQL), \
                             ::orvia::db::testing::backendParamName)

} // namespace orvia::db::testing
