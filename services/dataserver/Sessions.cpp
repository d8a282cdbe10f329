#include "services/dataserver/Sessions.h"
#include "services/dataserver/DataServer.h"
#include "services/dataserver/PlainName.h"
#include "services/dataserver/RunningRequest.h"
#include "database/schema/SchemaCatalogue.h"
#include "database/schema/SchemaInstaller.h"
#include "database/schema/TranslatorCatalogue.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>

namespace orvia::dataserver {

QString accountSetName(const QString& connectionString)
{
    // Read on every request: the items are looked at in place, not copied out.
    QString name;
    for (const QStringView item : QStringView(connectionString).tokenize(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0) continue;
        const QStringView key = item.left(eq).trimmed();
        if (key.compare(u"Initial Catalog", Qt::CaseInsensitive) == 0 || key.compare(u"Database", Qt::CaseInsensitive) == 0)
            name = item.sliced(eq + 1).trimmed().toString();
    }
    if (name.isEmpty()) throw EDatabaseError(QStringLiteral("连接字符串没有指定账套数据库。"));
    if (!isPlainName(name)) throw EDatabaseError(QStringLiteral("账套数据库名“%1”无效。").arg(name));
    return name;
}

db::ConnectionSettings accountSetSettings(const DataServerConfig& config, const QString& name)
{
    if (config.postgres) {
        db::ConnectionSettings s = *config.postgres;
        s.backend = db::Backend::PostgreSQL;
        // Created with unquoted names, which PostgreSQL folds to lower case.
        s.database = name.toLower();
        s.statementTimeoutMs = config.limits.statementTimeoutMs;
        // libpq hands a result over whole: the answer limit applies to it as it
        // arrives, and the value limit to each of its values.
        s.maxResultBytes = config.limits.maxAnswerBytes;
        s.maxValueBytes = config.limits.maxValueBytes;
        return s;
    }
    db::ConnectionSettings s;
    s.statementTimeoutMs = config.limits.statementTimeoutMs;
    s.busyTimeoutSeconds = config.limits.lockWaitSeconds;
    s.writeHoldMs = config.limits.writeHoldMs;
    s.maxValueBytes = config.limits.maxValueBytes;
    s.backend = db::Backend::SQLite;
    s.file = QDir(config.dataFolder).filePath(name + QStringLiteral(".db"));
    // A client names account sets; it never creates files in the server's folder.
    s.create = false;
    return s;
}

std::optional<procedures::OperatorLogin> ProcessLogin::current() const
{
    std::lock_guard lock(m_lock);
    return m_login;
}

void ProcessLogin::record(std::optional<procedures::OperatorLogin> login)
{
    std::lock_guard lock(m_lock);
    m_loginPeer = login ? m_peer : QString();
    m_login = std::move(login);
}

bool ProcessLogin::heldFor(const QString& address) const
{
    std::lock_guard lock(m_lock);
    return !m_login || m_loginPeer == address;
}

QString ProcessLogin::peerAddress() const
{
    std::lock_guard lock(m_lock);
    return m_peer;
}

procedures::PeerLoginThrottle* ProcessLogin::peerThrottle() const
{
    std::lock_guard lock(m_lock);
    return m_throttle;
}

void ProcessLogin::setPeerAddress(const QString& address, procedures::PeerLoginThrottle* throttle)
{
    std::lock_guard lock(m_lock);
    m_peer = address;
    m_throttle = throttle;
}

QString processLoginKey(const QString& sessionKey, const QString& connectionString)
{
    return sessionKey.section(u'*', 0, 0) + u'\n' + connectionString;
}

Session::Session(QString key, QString connectionString, const ServerLimits& limits, std::shared_ptr<RequestMemory> memory,
                 std::shared_ptr<ProcessLogin> login, QString peer, bool loginRequired)
    : m_key(std::move(key)), m_connectionString(std::move(connectionString)),
      m_requests(std::chrono::milliseconds(limits.requestMemoryMs), limits.requestMemoryEntries, limits.requestMemoryBytes,
                 std::move(memory)),
      m_login(std::move(login)), m_peer(std::move(peer)), m_loginRequired(loginRequired)
{
}

const QString& Session::accountSet()
{
    // A connection string without a sound name is refused on every request, as before.
    if (m_accountSet.isEmpty()) m_accountSet = accountSetName(m_connectionString);
    return m_accountSet;
}

AccountSets::AccountSets(const DataServerConfig& config)
    : m_config(config), m_columns(std::make_shared<schema::SchemaCatalogue>(schema::Schema::accountSet())),
      m_translator(std::make_shared<sql::SqlTranslator>(
          std::make_shared<schema::TranslatorCatalogue>(schema::Schema::accountSet())))
{
}

namespace {

// A damaged file is refused before anything is written to it. quick_check reads
// every page but skips the slow index comparisons; a file that is no database
// at all fails on the first read. The file is looked at read-only, so that one
// refused (damaged, no account set, or of a newer program) stays as it was.
// Returns the schema version the file records.
int probeSqliteFile(db::ConnectionSettings settings, const QString& name)
{
    settings.readOnly = true;
    QStringList problems;
    int version = 0;
    try {
        auto c = db::Connection::open(settings);
        auto rows = c->query(QStringLiteral("PRAGMA quick_check"));
        while (rows->next() && problems.size() < 20) {
            const QString line = rows->getString(0);
            if (line != u"ok") problems << line;
        }
        rows.reset();
        if (problems.isEmpty()) version = schema::installedVersion(*c);
    } catch (const db::EDbError& e) {
        problems << e.backendText();
    }
    if (problems.isEmpty()) return version;
    serverLog(QStringLiteral("账套“%1”（%2）未通过完整性检查：%3").arg(name, settings.file, problems.join(QStringLiteral("; "))));
    throw EDatabaseError(QStringLiteral("账套“%1”的数据库文件已损坏（完整性检查未通过），不能打开。请从备份恢复该账套。").arg(name));
}

// A database written by a newer program may hold what this one would spoil.
void refuseNewer(const QString& name, int version)
{
    if (version <= schema::AccountSetSchemaVersion) return;
    serverLog(QStringLiteral("账套“%1”的数据库版本%2高于本程序的%3，拒绝打开").arg(name).arg(version).arg(schema::AccountSetSchemaVersion));
    throw EDatabaseError(QStringLiteral("账套“%1”的数据库版本（%2）比本程序新，请升级程序。").arg(name).arg(version));
}

} // namespace

std::unique_ptr<db::Connection> AccountSets::open(const QString& connectionString)
{
    const QString name = accountSetName(connectionString);
    const db::ConnectionSettings settings = accountSetSettings(m_config, name);
    const auto missing = [&] { return EDatabaseError(QStringLiteral("账套数据库“%1”不存在。").arg(name)); };
    if (settings.backend == db::Backend::SQLite && !QFileInfo::exists(settings.file)) throw missing();
    // The cluster's own databases are no account sets, whatever a client names.
    static const QStringList systemDatabases = {QStringLiteral("postgres"), QStringLiteral("template0"),
                                                QStringLiteral("template1")};
    if (settings.backend == db::Backend::PostgreSQL && systemDatabases.contains(name, Qt::CaseInsensitive)) throw missing();
    try {
        {
            std::lock_guard lock(m_lock);
            if (!m_installed.count(name) && settings.backend == db::Backend::SQLite) {
                const int version = probeSqliteFile(settings, name);
                if (version == 0) throw missing();
                refuseNewer(name, version);
            }
        }
        auto c = db::Connection::open(settings);
        // Only a database created as an account set (it records its schema's
        // version) is one: a client's open installs nothing into any other. An
        // account set from an older release is brought up to the schema at its
        // first opening in a run (one at a time, since two installs at once
        // would deadlock); one from a newer release is not opened at all.
        const int version = schema::installedVersion(*c);
        if (version == 0) throw missing();
        refuseNewer(name, version);
        {
            std::lock_guard lock(m_lock);
            if (!m_installed.count(name)) {
                // One at the schema's version is left as it is: the server's own
                // role does not own everything in it (securePostgresAccountSet).
                if (version < schema::AccountSetSchemaVersion) schema::installAccountSet(*c);
                m_installed.emplace(name, true);
            }
        }
        c->setCatalogue(m_columns);
        return c;
    } catch (const db::EDbError& e) {
        if (e.kind() != db::DbErrorKind::ConnectionLost) throw;
        // The database's text names the server's files and hosts: for the log only.
        serverLog(QStringLiteral("账套“%1”的数据库无法连接：%2").arg(name, e.backendText()));
        throw EDatabaseError(QStringLiteral("无法连接账套“%1”的数据库（数据库不存在或数据库服务器不可用）。详细原因已记入数据服务器日志。").arg(name));
    }
}

bool AccountSets::pruneDue(const QString& connectionString)
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_lock);
    const auto [it, first] = m_pruned.try_emplace(connectionString, now);
    if (!first && now - it->second < std::chrono::hours(1)) return false;
    it->second = now;
    return true;
}

ConnectionPool::Lease AccountSets::borrow(const QString& connectionString, bool beforeLogin)
{
    return borrow(accountSetName(connectionString), connectionString, beforeLogin);
}

ConnectionPool::Lease AccountSets::borrow(const QString& name, const QString& connectionString, bool beforeLogin)
{
    std::shared_ptr<ConnectionPool> pool;
    {
        std::lock_guard lock(m_lock);
        auto& p = m_pools[name];
        if (!p)
            p = std::make_shared<ConnectionPool>(
                m_config.limits.poolSize, std::chrono::milliseconds(m_config.limits.poolIdleMs),
                std::chrono::milliseconds(m_config.limits.poolWaitMs),
                ConnectionPool::Lane{m_config.limits.preLoginPoolShare, std::chrono::milliseconds(m_config.limits.preLoginPoolWaitMs)});
        pool = p;
    }
    return pool->borrow([&] { return open(connectionString); }, beforeLogin);
}

void AccountSets::closeIdle()
{
    std::vector<std::shared_ptr<ConnectionPool>> pools;
    {
        std::lock_guard lock(m_lock);
        for (const auto& [name, pool] : m_pools) pools.push_back(pool);
    }
    for (const auto& pool : pools) pool->closeIdle();
}

QStringList AccountSets::names() const
{
    std::lock_guard lock(m_lock);
    QStringList out;
    for (const auto& [name, pool] : m_pools) out << name;
    return out;
}

QStringList AccountSets::stored() const
{
    QStringList out;
    if (!m_config.postgres) {
        const QFileInfoList files = QDir(m_config.dataFolder).entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
        for (const QFileInfo& f : files) {
            const QString name = f.completeBaseName();
            if (isPlainName(name) && name.compare(m_config.systemDatabase, Qt::CaseInsensitive) != 0) out << name;
        }
        return out;
    }
    if (m_config.systemDatabase.isEmpty() || !isPlainName(m_config.systemDatabase)) return out;
    try {
        db::ConnectionSettings s = *m_config.postgres;
        s.backend = db::Backend::PostgreSQL;
        s.database = m_config.systemDatabase.toLower();
        s.statementTimeoutMs = m_config.limits.statementTimeoutMs;
        auto c = db::Connection::open(s);
        auto rows = c->query(QStringLiteral("SELECT SuiteName FROM TAS000 ORDER BY SuiteName"));
        while (rows->next()) {
            const QString name = rows->getString(0).trimmed();
            if (isPlainName(name)) out << name;
        }
    } catch (const std::exception& e) {
        // Said once a run: the outbox asks every round.
        if (!m_storedUnreadable.exchange(true))
            serverLog(QStringLiteral("系统数据库“%1”的账套列表无法读取，短信只发往本次运行打开过的账套：%2")
                          .arg(m_config.systemDatabase, QString::fromUtf8(e.what())));
    }
    return out;
}

int AccountSets::openConnections(const QString& accountSet) const
{
    std::lock_guard lock(m_lock);
    const auto it = m_pools.find(accountSet);
    return it == m_pools.end() ? 0 : it->second->openCount();
}

namespace {

// Temporary tables live on one connection and are seen by whoever uses it next.
bool hasTemporaryTables(db::Connection& c)
{
    auto rows = c.query(c.backend() == db::Backend::PostgreSQL
                            ? QStringLiteral("SELECT 1 FROM pg_class WHERE relnamespace = pg_my_temp_schema() LIMIT 1")
                            : QStringLiteral("SELECT 1 FROM sqlite_temp_master LIMIT 1"));
    return rows->next();
}

} // namespace

SessionDatabase::SessionDatabase(Session& session, AccountSets& accountSets, bool mayCreateTemporaryTables)
    : m_session(session), m_check(mayCreateTemporaryTables)
{
    if (session.m_own && session.m_own.db().isOpen()) {
        m_lease = std::move(session.m_own);
        m_check = true;
    } else {
        session.m_own = {};
        m_lease = accountSets.borrow(session.accountSet(), session.connectionString(), !session.loggedIn());
    }
    session.m_opened = true;
    // Stoppable from the server's other threads while the request runs on it.
    if (RunningRequest* running = RunningRequest::current()) running->attach(m_lease.db());
}

SessionDatabase::~SessionDatabase()
{
    if (RunningRequest* running = RunningRequest::current()) running->detach();
    if (!m_check) return;
    bool keep = true;
    try {
        keep = m_lease.db().isOpen() && hasTemporaryTables(m_lease.db());
    } catch (const std::exception&) {
        keep = false;
        m_lease.closeOnReturn(); // what it holds is not known
    }
    if (keep) {
        m_lease.closeOnReturn(); // when the session is done with it
        m_session.m_own = std::move(m_lease);
    }
}

std::shared_ptr<Session> SessionTable::get(const QString& key, const QString& connectionString, const QString& peer)
{
    std::lock_guard lock(m_lock);
    const auto it = m_sessions.find(key);
    if (it != m_sessions.end()) {
        if (it->second->connectionString() != connectionString)
            throw EDatabaseError(QStringLiteral("会话已用另一个连接字符串打开。"));
        it->second->touch();
        return it->second;
    }
    const QString process = key.section(u'*', 0, 0);
    const auto kept = m_logins.find(processLoginKey(key, connectionString));
    checkRoomLocked(process, peer,
                    !m_loginRequired || (kept != m_logins.end() && kept->second.login && kept->second.login->current()));
    ++m_processSessions[process];
    KeptLogin& login = m_logins[processLoginKey(key, connectionString)];
    if (!login.login) login.login = std::make_shared<ProcessLogin>();
    login.lastUse = std::chrono::steady_clock::now();
    auto s = std::make_shared<Session>(key, connectionString, m_limits, m_memory, login.login, peer, m_loginRequired);
    m_sessions.emplace(key, s);
    return s;
}

void SessionTable::checkRoomLocked(const QString& process, const QString& peer, bool loggedIn) const
{
    if (int(m_sessions.size()) >= m_limits.maxSessions) throw EDatabaseError(QStringLiteral("数据服务器的会话数已满。"));
    const auto ofProcess = m_processSessions.find(process);
    if (ofProcess != m_processSessions.end() && ofProcess->second >= m_limits.maxSessionsPerProcess)
        throw EDatabaseError(QStringLiteral("本客户端的会话数已满（%1个），请关闭不用的连接。").arg(m_limits.maxSessionsPerProcess));
    int ofPeer = 0, waiting = 0, waitingOfPeer = 0;
    for (const auto& [key, session] : m_sessions) {
        const bool samePeer = session->peer() == peer;
        const bool notLoggedIn = !session->loggedIn();
        ofPeer += samePeer;
        waiting += notLoggedIn;
        waitingOfPeer += samePeer && notLoggedIn;
    }
    // Without an address (the engine inside a client's own process) only the server's limits apply.
    if (peer.isEmpty()) waitingOfPeer = ofPeer = 0;
    if (ofPeer >= m_limits.maxSessionsPerPeer)
        throw EDatabaseError(QStringLiteral("来自地址%1的会话数已满（%2个）。").arg(peer).arg(ofPeer));
    if (!loggedIn && (waitingOfPeer >= m_limits.maxPreLoginSessionsPerPeer || waiting >= m_limits.maxPreLoginSessions))
        throw EDatabaseError(QStringLiteral("尚未登录的会话过多，数据服务器暂不接受新的会话，请稍后再试。"));
}

void SessionTable::expire()
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_lock);
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        // A session in use is held elsewhere as well. One of a process without
        // a connection was in use when its last connection closed.
        const bool idle = now - it->second->lastUse() > std::chrono::milliseconds(m_limits.sessionIdleMs);
        if (it->second.use_count() == 1 && (idle || !m_processConnections.count(it->second->process())))
            eraseLocked(it++);
        else
            ++it;
    }
    forgetDepartedLoginsLocked(now);
    // Beyond the session limit in number, logins no session holds go at once.
    if (m_logins.size() > size_t(m_limits.maxSessions))
        std::erase_if(m_logins, [](const auto& entry) { return entry.second.login.use_count() == 1; });
}

void SessionTable::forgetDepartedLoginsLocked(std::chrono::steady_clock::time_point now, const QString& onlyProcess)
{
    const auto linger = std::chrono::milliseconds(m_limits.loginAfterLastConnectionMs);
    std::erase_if(m_logins, [&](const auto& entry) {
        const KeptLogin& kept = entry.second;
        if (kept.login.use_count() > 1 || now - kept.lastUse <= linger) return false;
        const QString process = entry.first.section(u'\n', 0, 0);
        if (!onlyProcess.isEmpty() && process != onlyProcess) return false;
        return !m_processConnections.count(process);
    });
}

void SessionTable::eraseLocked(std::unordered_map<QString, std::shared_ptr<Session>, TextHash>::iterator it)
{
    const Session& s = *it->second;
    // The process's login counts its time from its last request.
    const auto kept = m_logins.find(processLoginKey(s.key(), s.connectionString()));
    if (kept != m_logins.end()) kept->second.lastUse = std::max(kept->second.lastUse, s.lastUse());
    const auto counted = m_processSessions.find(s.process());
    if (counted != m_processSessions.end() && --counted->second <= 0) m_processSessions.erase(counted);
    m_sessions.erase(it);
}

void SessionTable::dropUnopened(const std::shared_ptr<Session>& session)
{
    std::lock_guard lock(m_lock);
    const auto it = m_sessions.find(session->key());
    if (it != m_sessions.end() && it->second == session && !session->isOpen()) eraseLocked(it);
}

void SessionTable::connectionSeen(const QString& process)
{
    std::lock_guard lock(m_lock);
    // A process that comes back after its login's time finds it gone, also
    // before the next sweep: whoever presents its GUID now is not logged in.
    if (!m_processConnections.count(process)) forgetDepartedLoginsLocked(std::chrono::steady_clock::now(), process);
    ++m_processConnections[process];
}

void SessionTable::connectionEnded(const QString& process)
{
    std::lock_guard lock(m_lock);
    const auto it = m_processConnections.find(process);
    if (it == m_processConnections.end()) return;
    if (--it->second > 0) return;
    m_processConnections.erase(it);
    // The process's login counts the time it outlives it from now.
    const auto now = std::chrono::steady_clock::now();
    const QString prefix = process + u'\n';
    for (auto& [key, kept] : m_logins)
        if (key.startsWith(prefix)) kept.lastUse = std::max(kept.lastUse, now);
    // A session in use is held elsewhere as well; it ends with its idle time.
    for (auto s = m_sessions.begin(); s != m_sessions.end();) {
        if (s->second->process() == process && s->second.use_count() == 1)
            eraseLocked(s++);
        else
            ++s;
    }
}

QByteArray SessionTable::runOn(const QString& key, const QString& connectionString, const QString& peer,
                               const std::function<QByteArray(Session&)>& run)
{
    std::shared_ptr<Session> session = get(key, connectionString, peer);
    // One request of a session at a time: a resend that arrives while the
    // first run is still going waits for it.
    std::lock_guard lock(session->lock());
    struct DropIfUnopened {
        SessionTable& table;
        const std::shared_ptr<Session>& session;
        ~DropIfUnopened()
        {
            if (!session->isOpen()) table.dropUnopened(session);
        }
    } drop{*this, session};
    return run(*session);
}

std::optional<procedures::OperatorLogin> SessionTable::loginOf(const QString& key, const QString& connectionString) const
{
    std::lock_guard lock(m_lock);
    const auto it = m_logins.find(processLoginKey(key, connectionString));
    if (it == m_logins.end() || !it->second.login) return std::nullopt;
    return it->second.login->current();
}

void SessionTable::requireLoginsAddress(const QString& key, const QString& connectionString, const QString& peer) const
{
    std::lock_guard lock(m_lock);
    const auto it = m_logins.find(processLoginKey(key, connectionString));
    if (it == m_logins.end() || !it->second.login || it->second.login->heldFor(peer)) return;
    throw EDatabaseError(QStringLiteral("该客户端进程是从另一地址登录的，此连接不能使用其登录，请求被拒绝。"));
}

bool SessionTable::accountSetInUse(const QString& accountSet, const QString& exceptKey) const
{
    const QString exceptProcess = exceptKey.section(u'*', 0, 0);
    std::lock_guard lock(m_lock);
    for (const auto& [key, session] : m_sessions) {
        if (!exceptProcess.isEmpty() && key.section(u'*', 0, 0) == exceptProcess) continue;
        try {
            if (accountSetName(session->connectionString()).compare(accountSet, Qt::CaseInsensitive) == 0) return true;
        } catch (const Exception&) {
        }
    }
    return false;
}

int SessionTable::count() const
{
    std::lock_guard lock(m_lock);
    return int(m_sessions.size());
}

} // namespace orvia::dataserver
