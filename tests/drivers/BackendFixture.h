#pragma once
// A fresh, empty database on each backend for every test: a file in a temporary
// folder on SQLite, a database of its own on the test cluster on PostgreSQL (so that
// tests running in parallel never meet). The cluster is found through ORVIA_PG_HOST,
// ORVIA_PG_PORT and ORVIA_PG_USER, which scripts/pg-cluster exports; when the cluster
// is required (ORVIA_PG_REQUIRED or CI set) and missing, the test fails instead of
// being skipped.

#include "platform/db/drivers/Driver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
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

    // Turns this database into a copy of the template `key` names (letters and digits). The
    // first process that asks for a key fills the template through `make` (given the settings
    // of an empty database of the backend) while the others wait; every later one only copies
    // it, which costs a fraction of filling it. No connection to this database may be open.
    // Empty text on success, else why.
    using TemplateMaker = std::function<void(const ConnectionSettings&)>;
    QString becomeCopyOf(const QString& key, const TemplateMaker& make)
    {
        try {
            if (m_backend == Backend::SQLite) copySqliteTemplate(key, make);
            else copyPostgresTemplate(key, make);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    const ConnectionSettings& settings() const { return m_settings; }
    QString databaseName() const { return m_name; }

private:
    // The SQLite templates live beside the test program and carry its build in their names,
    // so that a rebuilt program never reads a template an older build made.
    void copySqliteTemplate(const QString& key, const TemplateMaker& make)
    {
        const QFileInfo program(QStringLiteral("/proc/self/exe"));
        const QFileInfo exe(program.symLinkTarget());
        const QString folder = exe.absolutePath() + QStringLiteral("/.account-set-templates");
        QDir().mkpath(folder);
        const QString build = QString::number(exe.lastModified().toMSecsSinceEpoch(), 16) + QString::number(exe.size(), 16);
        const QString prefix = exe.fileName() + QLatin1Char('-');
        const QString file = folder + QLatin1Char('/') + prefix + build + QLatin1Char('-') + key + QStringLiteral(".db");
        if (!QFileInfo::exists(file)) {
            QLockFile lock(file + QStringLiteral(".lock"));
            lock.setStaleLockTime(0); // a holder that died is found by its process number
            if (!lock.lock()) throw std::runtime_error("the template's lock file cannot be taken");
            if (!QFileInfo::exists(file)) {
                for (const QString& old : QDir(folder).entryList({prefix + QStringLiteral("*.db")}, QDir::Files))
                    if (!old.contains(build)) QFile::remove(folder + QLatin1Char('/') + old);
                const QString part = file + QStringLiteral(".part");
                for (const char* tail : {"", "-wal", "-shm"}) QFile::remove(part + QLatin1String(tail));
                ConnectionSettings s;
                s.backend = Backend::SQLite;
                s.file = part;
                make(s); // its connections are closed when it returns: the file is whole
                if (!QFile::rename(part, file)) throw std::runtime_error("the template file cannot be put in place");
            }
        }
        for (const char* tail : {"", "-wal", "-shm"}) QFile::remove(m_settings.file + QLatin1String(tail));
        if (!QFile::copy(file, m_settings.file)) throw std::runtime_error("the template file cannot be copied");
        QFile(m_settings.file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The PostgreSQL templates live in the test cluster, which lasts one run of one build.
    // A template is marked whole only once it is filled: one left half-filled by a process
    // that died is made again.
    void copyPostgresTemplate(const QString& key, const TemplateMaker& make)
    {
        const QString name = QStringLiteral("tpl_") + key.toLower();
        const QString lockKey = QStringLiteral("hashtext('%1')").arg(name);
        auto admin = Connection::open(m_server);
        // Another test program may be filling the template, which takes far longer than a statement's usual
        // lock wait on a loaded machine: the advisory lock and the copy wait for it, within a bound.
        admin->executeScript(QStringLiteral("SET lock_timeout = '300s'"));
        const auto whole = [&] {
            auto c = admin->query(QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = '%1'").arg(name));
            return c->next() && c->getString(0) == QLatin1String("whole");
        };
        if (!whole()) {
            admin->query(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(lockKey))->next();
            if (!whole()) {
                admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
                admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(name));
                ConnectionSettings s = m_server;
                s.database = name;
                make(s);
                admin->executeScript(QStringLiteral("COMMENT ON DATABASE %1 IS 'whole'").arg(name));
            }
            admin->query(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(lockKey))->next();
        }
        admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        admin->executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, name));
    }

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
    // The scratch database becomes a copy of a template (ScratchDatabase::becomeCopyOf);
    // the test's connection is opened again on it.
    void becomeCopyOf(const QString& key, const ScratchDatabase::TemplateMaker& make)
    {
        db.reset();
        const QString why = m_scratch.becomeCopyOf(key, make);
        ASSERT_TRUE(why.isEmpty()) << "cannot copy the template database: " << why.toStdString();
        db = connect();
    }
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
