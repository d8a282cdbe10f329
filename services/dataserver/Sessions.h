#pragma once
// One session per session key, begun by "Conn.Open" (or by the first request
// of a key the server does not know, with the connection string it carries)
// and ended when its process's last connection closes or after a time without
// use. A session runs one request at a time, on a database connection borrowed
// from its account set's pool for that request; sessions run in parallel.

#include "services/dataserver/ConnectionPool.h"
#include "services/dataserver/DataServerConfig.h"
#include "services/dataserver/RecordsetRows.h"
#include "services/dataserver/RequestLog.h"

#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/TextHash.h"

#include <atomic>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace orvia::dataserver {

// The account-set database a connection string names ("Initial Catalog=" or
// "Database="). Only a plain name is accepted; the user and password of the
// string are ignored: the server connects with its own credentials.
QString accountSetName(const QString& connectionString);
db::ConnectionSettings accountSetSettings(const DataServerConfig& config, const QString& name);

// Opens account-set databases for the sessions: only databases created as
// account sets (the service program's create installs and records the
// schema), never the cluster's own. The first opening of an account set in a
// run brings its tables up to the schema (one at a time, since two installs at
// once would deadlock); later ones only connect. Every
// connection gets the schema's catalogue, and client SQL is translated with
// the schema's names.
class AccountSets {
public:
    explicit AccountSets(const DataServerConfig& config);
    std::unique_ptr<db::Connection> open(const QString& connectionString);
    // A connection of the account set's pool (ConnectionPool.h); `beforeLogin`:
    // for a client process not logged in, in the pool's limited lane.
    ConnectionPool::Lease borrow(const QString& connectionString, bool beforeLogin = false);
    // The same for a connection string whose account set's name is known already.
    ConnectionPool::Lease borrow(const QString& name, const QString& connectionString, bool beforeLogin);
    // Closes pooled connections idle for the pool's idle time.
    void closeIdle();
    // The connections open on an account set (by its name) now.
    int openConnections(const QString& accountSet) const;
    // The account sets connected to in this run.
    QStringList names() const;
    // The account sets stored where the server looks for them (the data
    // folder's files, or the system database's list), whether or not a client
    // has opened them; empty, with a line in the log, when the list cannot be read.
    QStringList stored() const;
    std::shared_ptr<const sql::SqlTranslator> translator() const { return m_translator; }
    // Whether the done requests of the account set are due for pruning (once an
    // hour); true hands the turn to the caller.
    bool pruneDue(const QString& connectionString);

private:
    const DataServerConfig& m_config;
    std::shared_ptr<const db::ColumnCatalogue> m_columns;
    std::shared_ptr<const sql::SqlTranslator> m_translator;
    mutable std::mutex m_lock;
    std::unordered_map<QString, bool, TextHash> m_installed;
    std::unordered_map<QString, std::shared_ptr<ConnectionPool>, TextHash> m_pools; // by account set
    std::unordered_map<QString, std::chrono::steady_clock::time_point, TextHash> m_pruned;
    mutable std::atomic<bool> m_storedUnreadable = false;
};

// The login of one client process on one account set. The process's
// connections (DBConn, "VQReportGetDataCon", "VQDBConnGetData") are separate
// sessions whose keys share the process GUID; they share this record, which
// lasts until the last of them expires.
class ProcessLogin final : public procedures::ClientLogin {
public:
    std::optional<procedures::OperatorLogin> current() const override;
    void record(std::optional<procedures::OperatorLogin> login) override;
    QString peerAddress() const override;
    procedures::PeerLoginThrottle* peerThrottle() const override;
    // Set by the server from each request's connection.
    void setPeerAddress(const QString& address, procedures::PeerLoginThrottle* throttle = nullptr);
    // Whether a request from this address may use the login: the process's
    // GUID is no bearer token, a login holds for the address it was made from.
    bool heldFor(const QString& address) const;

private:
    mutable std::mutex m_lock;
    std::optional<procedures::OperatorLogin> m_login;
    QString m_peer;
    QString m_loginPeer;
    procedures::PeerLoginThrottle* m_throttle = nullptr;
};

// What a session key and connection string share with the other sessions of
// their process: the GUID before the first "*", and the account set.
QString processLoginKey(const QString& sessionKey, const QString& connectionString);

class Session {
public:
    Session(QString key, QString connectionString, const ServerLimits& limits, std::shared_ptr<RequestMemory> memory,
            std::shared_ptr<ProcessLogin> login = std::make_shared<ProcessLogin>(), QString peer = {},
            bool loginRequired = true);

    const QString& key() const { return m_key; }
    const QString& connectionString() const { return m_connectionString; }
    // The account set its connection string names (accountSetName), read once;
    // throws as that does (call with lock() held).
    const QString& accountSet();
    // Held while a request of the session runs.
    std::mutex& lock() { return m_lock; }
    // Whether its account set has been reached once (call with lock() held).
    bool isOpen() const { return m_opened; }
    RequestLog& requests() { return m_requests; }
    // The process's GUID, which the keys of its sessions share.
    QString process() const { return m_key.section(u'*', 0, 0); }
    // The login of the session's client process.
    ProcessLogin& login() { return *m_login; }
    // Whether the session runs more than the login steps: its process has
    // logged in, or the server asks for no login.
    bool loggedIn() const { return !m_loginRequired || m_login->current().has_value(); }
    // The address the session was begun from.
    const QString& peer() const { return m_peer; }

    std::chrono::steady_clock::time_point lastUse() const { return m_lastUse; }
    void touch() { m_lastUse = std::chrono::steady_clock::now(); }

private:
    friend class SessionDatabase;
    QString m_key;
    QString m_connectionString;
    QString m_accountSet;
    std::mutex m_lock;
    bool m_opened = false;
    // A connection that holds temporary tables of the session stays with it.
    ConnectionPool::Lease m_own;
    RequestLog m_requests;
    std::shared_ptr<ProcessLogin> m_login;
    QString m_peer;
    bool m_loginRequired = true;
    std::chrono::steady_clock::time_point m_lastUse = std::chrono::steady_clock::now();
};

// The connection one request of a session runs on (with the session's lock
// held): the session's own while it keeps temporary tables, else one borrowed
// from the pool. Afterwards a connection left with temporary tables stays with
// the session and is closed, never shared, when the session ends.
class SessionDatabase {
public:
    // `mayCreateTemporaryTables`: the request's texts name one ("#name"); only
    // then, or on the session's own connection, is it asked afterwards.
    SessionDatabase(Session& session, AccountSets& accountSets, bool mayCreateTemporaryTables);
    ~SessionDatabase();
    SessionDatabase(const SessionDatabase&) = delete;
    SessionDatabase& operator=(const SessionDatabase&) = delete;
    db::Connection& db() { return m_lease.db(); }
    TableCatalogue& tables() { return m_lease.tables(); }

private:
    Session& m_session;
    ConnectionPool::Lease m_lease;
    bool m_check;
};

class SessionTable {
public:
    explicit SessionTable(const ServerLimits& limits, bool loginRequired = true)
        : m_limits(limits), m_loginRequired(loginRequired),
          m_memory(std::make_shared<RequestMemory>(limits.requestMemoryTotalBytes)) {}

    // The room the remembered answers of its sessions share.
    const std::shared_ptr<RequestMemory>& memory() const { return m_memory; }

    // The session of the key; a new one for an unknown key, begun from `peer`.
    // A key already open with a different connection string is refused, and
    // so is a new one beyond the limits of the server, its process, or its
    // peer (those of sessions not logged in are tighter).
    std::shared_ptr<Session> get(const QString& key, const QString& connectionString, const QString& peer = {});
    // Drops sessions unused for the session idle time.
    void expire();
    // Forgets a session whose database could not be opened, so that its key
    // is free for the next attempt.
    void dropUnopened(const std::shared_ptr<Session>& session);
    // Runs one request on the key's session, alone on that session; a session
    // whose database did not open is forgotten afterwards, also when `run` throws.
    QByteArray runOn(const QString& key, const QString& connectionString, const QString& peer,
                     const std::function<QByteArray(Session&)>& run);
    int count() const;
    // The login of the process of a session key and connection string, if it has logged in.
    std::optional<procedures::OperatorLogin> loginOf(const QString& key, const QString& connectionString) const;
    // Raises for a request from an address other than the one the key's
    // process logged in from: it neither uses the login nor counts as one of
    // the process's connections.
    void requireLoginsAddress(const QString& key, const QString& connectionString, const QString& peer) const;
    // Whether a process other than that of `exceptKey` has a live session on the account set.
    bool accountSetInUse(const QString& accountSet, const QString& exceptKey) const;

    // A TCP connection has begun carrying requests of a client process, or has
    // closed: when the last connection of a process closes, its sessions end,
    // and its login a short time later (ServerLimits::loginAfterLastConnectionMs)
    // unless a connection of the process comes back before.
    void connectionSeen(const QString& process);
    void connectionEnded(const QString& process);

private:
    void eraseLocked(std::unordered_map<QString, std::shared_ptr<Session>, TextHash>::iterator it);
    // Refuses a new session of the process from the peer beyond the limits.
    void checkRoomLocked(const QString& process, const QString& peer, bool loggedIn) const;
    // Forgets the logins of processes gone for longer than the time a login outlives them.
    void forgetDepartedLoginsLocked(std::chrono::steady_clock::time_point now, const QString& onlyProcess = {});

    ServerLimits m_limits;
    bool m_loginRequired;
    std::shared_ptr<RequestMemory> m_memory;
    mutable std::mutex m_lock;
    std::unordered_map<QString, std::shared_ptr<Session>, TextHash> m_sessions;
    // By processLoginKey; held by the sessions of the process.
    struct KeptLogin {
        std::shared_ptr<ProcessLogin> login;
        std::chrono::steady_clock::time_point lastUse;
    };
    std::unordered_map<QString, KeptLogin, TextHash> m_logins;
    std::unordered_map<QString, int, TextHash> m_processSessions;    // sessions by process
    std::unordered_map<QString, int, TextHash> m_processConnections; // open TCP connections by process
};

} // namespace orvia::dataserver
