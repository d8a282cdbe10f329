#include "services/dataserver/DataServer.h"
#include "services/dataserver/SmsOutbox.h"
#include "platform/core/BusinessClock.h"
#include "platform/net/BlockingSocket.h"
#include "protocol/PackSeal.h"
#include "protocol/SealStamp.h"
#include "platform/core/DateTime.h"
#include "platform/core/FloatFormat.h"
#include "services/dataserver/BufferBudget.h"
#include "services/dataserver/Commands.h"
#include "database/procedures/PeerLoginThrottle.h"
#include "services/dataserver/RequestFrame.h"
#include "services/dataserver/RunningRequest.h"
#include "services/dataserver/Sessions.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>

namespace orvia::dataserver {

namespace {

using Clock = std::chrono::steady_clock;

// What a connection has read beyond the request being taken off it: a request
// mostly arrives in one piece, and is read with one call instead of one for its
// header and one for the rest. Bytes of a following request stay for it.
class ReadAhead {
public:
    static constexpr qsizetype Room = 16 * 1024;

    bool empty() const { return m_at == m_end; }
    // Copies up to `size` bytes held; returns how many.
    qsizetype take(char* into, qsizetype size)
    {
        const qsizetype n = std::min(size, m_end - m_at);
        std::memcpy(into, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    // Reads what arrives (at most its room) into the emptied buffer; returns how many.
    qsizetype fill(BlockingSocket& s, int waitMs)
    {
        if (m_bytes.isEmpty()) m_bytes.resize(Room);
        m_at = 0;
        m_end = s.readSome(m_bytes.data(), Room, waitMs);
        return m_end;
    }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
};

// Reads a request off a socket: each wait is limited, and so is the whole request.
class SocketSource : public FrameSource {
public:
    SocketSource(BlockingSocket& s, ReadAhead& ahead, const ServerLimits& limits)
        : m_s(s), m_ahead(ahead), m_limits(limits),
          m_deadline(Clock::now() + std::chrono::milliseconds(limits.requestDeadlineMs)) {}

    void readExact(char* into, qsizetype size) override
    {
        while (size > 0) {
            if (!m_ahead.empty()) {
                const qsizetype n = m_ahead.take(into, size);
                into += n;
                size -= n;
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
            if (left <= 0) throw ESocketTimeout(QStringLiteral("请求未在限定时间内到齐"));
            const int wait = int(std::min<int64_t>(left, m_limits.readTimeoutMs));
            // A large rest goes straight to where it belongs.
            const qsizetype n = size >= ReadAhead::Room ? m_s.readSome(into, std::min<qsizetype>(size, 1 << 20), wait)
                                                        : m_ahead.fill(m_s, wait);
            if (n == 0) throw ESocketError(QStringLiteral("对方已关闭连接"));
            if (size >= ReadAhead::Room) {
                into += n;
                size -= n;
            }
        }
    }

private:
    BlockingSocket& m_s;
    ReadAhead& m_ahead;
    const ServerLimits& m_limits;
    Clock::time_point m_deadline;
};

} // namespace

void serverLog(const QString& line)
{
    static std::mutex lock;
    const QByteArray text = (BusinessClock::machineTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz ")) + line).toUtf8();
    std::lock_guard guard(lock);
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
}

class DataServer::Impl {
public:
    explicit Impl(DataServerConfig c) : config(std::move(c)), accountSets(config), sessions(config.limits, config.requireLogin),
        serverRequests(std::chrono::milliseconds(config.limits.requestMemoryMs), config.limits.requestMemoryEntries,
                       config.limits.requestMemoryBytes, sessions.memory()) {}

    struct Conn {
        std::thread thread;
        int fd = -1;
        QString peer;
        RunningRequest running;
        std::atomic<bool> done{false};
        // Whether the last request on it came from a logged-in client process.
        std::atomic<bool> loggedIn{false};
        // Whether a request is being read or run on it.
        std::atomic<bool> busy{false};
        // Closed by the server to make room: counted no more.
        bool givenWay = false;
        Clock::time_point since = Clock::now();
    };

    DataServerConfig config;
    ListeningSocket listener;
    AccountSets accountSets;
    SessionTable sessions;
    RelayContext relayContext{
        [this](const QString& key, const QString& conn) { return sessions.loginOf(key, conn); },
        [this](const QString& suite, const QString& except) { return sessions.accountSetInUse(suite, except); }};
    std::mutex serverRequestsLock;
    RequestLog serverRequests; // requests without a session
    std::atomic<bool> stopping{false};
    BufferBudget buffers{config.limits.maxBufferedBytes, config.limits.maxBufferedBytesPerPeer};
    procedures::PeerLoginThrottle loginThrottle;
    std::atomic<int64_t> runCount{0};
    std::thread acceptThread;
    std::unique_ptr<SmsOutbox> outbox;
    std::mutex connLock;
    std::list<Conn> conns;
    bool started = false;

    void acceptLoop()
    {
        auto lastExpire = Clock::now();
        while (!stopping) {
            BlockingSocket s = listener.accept(200);
            reap();
            cancelForDepartedClients();
            cancelOverBudget();
            if (Clock::now() - lastExpire > std::chrono::seconds(5)) {
                sessions.expire();
                accountSets.closeIdle();
                lastExpire = Clock::now();
            }
            if (!s.isOpen()) continue;
            std::lock_guard lock(connLock);
            if (int(conns.size()) >= config.limits.maxConnections) {
                serverLog(QStringLiteral("连接数已满，拒绝新连接"));
                continue; // closes it
            }
            // One machine does not take every connection the server has.
            const QString peer = s.peerAddress();
            const auto fromPeer = std::count_if(conns.begin(), conns.end(), [&](const Conn& c) { return !c.done && c.peer == peer; });
            if (fromPeer >= config.limits.maxConnectionsPerPeer) {
                serverLog(QStringLiteral("来自%1的连接数已满（%2个），拒绝新连接").arg(peer).arg(fromPeer));
                continue;
            }
            // Connections not (yet) of a logged-in process take a share of the
            // server, and one address a share of that.
            QHash<QString, int> waitingOf;
            int waiting = 0;
            for (const Conn& c : conns) {
                if (c.done || c.loggedIn || c.givenWay) continue;
                ++waiting;
                ++waitingOf[c.peer];
            }
            const int waitingOfPeer = waitingOf.value(peer);
            if (waitingOfPeer >= config.limits.maxPreLoginConnectionsPerPeer ||
                (waiting >= config.limits.maxPreLoginConnections && !makeRoomFor(peer))) {
                serverLog(QStringLiteral("未登录的连接过多（%1有%2个，共%3个），拒绝新连接").arg(peer).arg(waitingOfPeer).arg(waiting));
                continue;
            }
            Conn& c = conns.emplace_back();
            c.fd = s.fd();
            c.peer = peer;
            c.loggedIn = !config.requireLogin;
            c.thread = std::thread([this, &c, sock = std::move(s)]() mutable {
                serve(sock, c);
                std::lock_guard doneLock(connLock);
                sock.close();
                c.done = true;
            });
        }
    }

    // All connections not logged in are taken: the oldest idle one of the
    // address that holds the most idle ones closes, unless that is the new
    // one's own address or holds no more idle ones than it: no set of addresses
    // keeps the others out by holding connections open. A connection busy with
    // a request or opened a moment ago (an office's clients logging in
    // together) holds no place in that count. Called with connLock held.
    bool makeRoomFor(const QString& peer)
    {
        const auto holding = [now = Clock::now()](const Conn& c) {
            return !c.done && !c.loggedIn && !c.givenWay && !c.busy && now - c.since >= std::chrono::seconds(1);
        };
        QHash<QString, int> idleOf;
        for (const Conn& c : conns)
            if (holding(c)) ++idleOf[c.peer];
        Conn* oldest = nullptr;
        int most = idleOf.value(peer) + 1;
        for (Conn& c : conns) {
            if (!holding(c) || c.peer == peer) continue;
            const int held = idleOf.value(c.peer);
            if (held < most) continue;
            if (!oldest || held > idleOf.value(oldest->peer) || (held == idleOf.value(oldest->peer) && c.since < oldest->since))
                oldest = &c;
        }
        if (!oldest) return false;
        serverLog(QStringLiteral("未登录的连接已满，关闭%1最早的空闲连接").arg(oldest->peer));
        oldest->givenWay = true;
        ::shutdown(oldest->fd, SHUT_RDWR);
        return true;
    }

    // A client that hangs up waits for no answer: the statement it left running
    // is cancelled (again and again, while the request goes on to run more).
    void cancelForDepartedClients()
    {
        std::lock_guard lock(connLock);
        for (Conn& c : conns) {
            if (c.done || !c.running.onDatabase()) continue;
            pollfd p{c.fd, POLLRDHUP, 0};
            if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLRDHUP | POLLHUP | POLLERR))) continue;
            if (!c.running.cancelled()) serverLog(QStringLiteral("%1的客户端已断开，取消其正在执行的语句").arg(c.peer));
            c.running.cancel();
        }
    }

    // A request of a process that has not logged in holds a pooled database
    // connection for a short time at most: its statement is cancelled then.
    void cancelOverBudget()
    {
        std::lock_guard lock(connLock);
        for (Conn& c : conns) {
            if (c.done || c.loggedIn || c.running.cancelled()) continue;
            if (c.running.onDatabaseFor() <= std::chrono::milliseconds(config.limits.preLoginBudgetMs)) continue;
            serverLog(QStringLiteral("%1的未登录请求占用数据库连接超时，已取消").arg(c.peer));
            c.running.cancel();
        }
    }

    void reap()
    {
        std::lock_guard lock(connLock);
        for (auto it = conns.begin(); it != conns.end();) {
            if (it->done) {
                it->thread.join();
                it = conns.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The client processes whose requests a connection has carried; when it
    // closes, the sessions of a process with no other connection end.
    class ConnectionProcesses {
    public:
        static constexpr qsizetype MaxProcessesPerConnection = 4;
        ConnectionProcesses(SessionTable& sessions, int maxSessions) : m_sessions(sessions), m_maxSessions(maxSessions) {}
        ~ConnectionProcesses()
        {
            for (const QString& p : m_seen) m_sessions.connectionEnded(p);
        }
        void saw(const QString& sessionKey)
        {
            // A key is kept once its process was taken: the requests that follow cost a lookup.
            if (sessionKey.isEmpty() || m_keys.contains(sessionKey)) return;
            // A connection carries the few sessions of its process's connection names.
            if (m_keys.size() >= m_maxSessions)
                throw EDatabaseError(QStringLiteral("一个连接上的会话过多，请求被拒绝。"));
            const QString process = sessionKey.section(u'*', 0, 0);
            if (!m_seen.contains(process)) {
                // A client process sends its own requests on its own connections:
                // keys of ever new processes on one connection only fill the table.
                if (m_seen.size() >= MaxProcessesPerConnection)
                    throw EDatabaseError(QStringLiteral("一个连接上的客户端进程过多，请求被拒绝。"));
                m_seen.insert(process);
                m_sessions.connectionSeen(process);
            }
            m_keys.insert(sessionKey);
        }

    private:
        SessionTable& m_sessions;
        int m_maxSessions;
        QSet<QString> m_seen;
        QSet<QString> m_keys;
    };

    void serve(BlockingSocket& s, Conn& conn)
    {
        RunningRequest& running = conn.running;
        const ServerLimits& limits = config.limits;
        ConnectionProcesses processes(sessions, limits.maxSessionsPerConnection);
        const bool compress = limits.compressLocalAnswers || !s.peerIsLocal();
        const QString peer = s.peerAddress();
        ReadAhead ahead;
        try {
            for (;;) {
                // Between requests: wait for the next one, a while at most.
                // Before its process has logged in, a connection waits seconds only.
                const auto idleSince = Clock::now();
                const auto idleLimit = std::chrono::milliseconds(conn.loggedIn ? limits.idleTimeoutMs : limits.preLoginIdleMs);
                // Before its process logs in a connection lives a while, however busy it keeps itself.
                const auto pastDeadline = [&] {
                    return !conn.loggedIn && Clock::now() - conn.since > std::chrono::milliseconds(limits.preLoginDeadlineMs);
                };
                bool ready = !ahead.empty();
                while (!stopping && !ready) {
                    ready = s.waitReadable(200);
                    if (!ready && (Clock::now() - idleSince > idleLimit || pastDeadline())) return;
                }
                if (stopping || pastDeadline()) return;
                conn.busy = true;
                const struct Idle {
                    std::atomic<bool>& busy;
                    ~Idle() { busy = false; }
                } idle{conn.busy};
                BufferBudget::Share share(buffers, peer);
                SocketSource source(s, ahead, limits);
                const Frame frame = readFrame(source, limits.maxRequestBytes, [&](int64_t n) { return share.take(n); });
                if (frame.kind == FrameKind::TimeQuestion) {
                    const QByteArray text = formatGeneralFloat(DateTime::fromQDateTime(BusinessClock::machineTime()).serial()).toLatin1();
                    s.writeAll(MakePackHeader(uint32_t(PackHeaderSize + text.size())) + text, limits.writeTimeoutMs);
                    continue;
                }
                QByteArray answer;
                const auto began = Clock::now();
                {
                    const RunningRequest::Scope scope(running);
                    answer = handle(frame.bytes, processes, peer, &share, &conn.loggedIn);
                }
                if (!conn.loggedIn && isFailureAnswer(answer))
                    waitUntil(began + std::chrono::milliseconds(limits.preLoginFailureDelayMs));
                // The packed copy of a large answer is taken from the budget before it is made.
                if (compress && answer.size() >= CompressThreshold && share.take(answer.size() / 2 + 64)) {
                    s.writeAll(CompressPack(answer), limits.writeTimeoutMs);
                } else {
                    // The uncompressed form: a flag byte, then the message itself, in one
                    // write: sent alone the flag would wake the client for one byte.
                    static constexpr char uncompressed = 0;
                    s.writeAll({QByteArrayView(&uncompressed, 1), QByteArrayView(answer)}, limits.writeTimeoutMs);
                }
            }
        } catch (const ESocketError&) {
            // The peer went away or was too slow: only this connection ends.
        } catch (const EFrameError& e) {
            serverLog(QStringLiteral("关闭连接：") + e.message());
            // The framing is lost; tell the client why if it still listens.
            try {
                s.writeAll(CompressPack(refusalAnswer(1)), 1000);
            } catch (const Exception&) {
            }
        } catch (const std::exception& e) {
            serverLog(QStringLiteral("关闭连接：") + QString::fromUtf8(e.what()));
        }
    }

    // Waits until `until` or until the server stops.
    void waitUntil(Clock::time_point until) const
    {
        while (!stopping && Clock::now() < until)
            std::this_thread::sleep_for(std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(50)));
    }

    // `share`: the buffer share of the request, which its inflated bytes join.
    // `loggedIn` is told whether the request's client process is logged in.
    QByteArray handle(const QByteArray& enciphered, ConnectionProcesses& processes, const QString& peer,
                      BufferBudget::Share* share = nullptr, std::atomic<bool>* loggedIn = nullptr)
    {
        ParsedRequest r;
        const QString busy = QStringLiteral("数据服务器繁忙（请求缓冲已满），请稍后再试。");
        bool overBudget = false;
        try {
            // Every copy a request is taken apart into is taken from its peer's
            // share before it is made, so that requests inflating at the same
            // time cannot all count on the same room.
            const auto reserve = [&](int64_t bytes) {
                if (!share || share->take(bytes)) return true;
                overBudget = true;
                return false;
            };
            r = parseRequest(enciphered, config.limits.maxRequestBytes, reserve);
            checkStamp(r, stampClockNow(), config.limits.stampToleranceMinutes);
        } catch (const ESealError& e) {
            if (overBudget) return errorAnswer(busy);
            return refusalAnswer(e.code());
        } catch (const ERequestError& e) {
            return errorAnswer(e.message());
        }

        const bool remembered = isWriteCommand(r.command);
        const QString key = r.sessionKey();
        try {
            if (!key.isEmpty()) sessions.requireLoginsAddress(key, r.text(1), peer);
            processes.saw(key);
            if (key.isEmpty()) {
                if (remembered) {
                    std::lock_guard lock(serverRequestsLock);
                    if (auto seen = serverRequests.find(r.guid)) return answerFromRecord(*seen);
                }
                QByteArray answer = runCaught([&] { return runServerCommand(config, relayContext, r); });
                if (remembered) {
                    std::lock_guard lock(serverRequestsLock);
                    serverRequests.remember(r.guid, answer);
                }
                return answer;
            }
            // A resend that waited for the first run of its request finds its answer.
            return sessions.runOn(key, r.text(1), peer, [&](Session& session) {
                session.login().setPeerAddress(peer, &loginThrottle);
                struct TellLogin {
                    Session& session;
                    std::atomic<bool>* to;
                    ~TellLogin()
                    {
                        if (to) *to = session.loggedIn();
                    }
                } tell{session, loggedIn};
                if (remembered) {
                    if (auto seen = session.requests().find(r.guid)) return answerFromRecord(*seen);
                }
                bool fromRecord = false;
                QByteArray answer = runCaught([&] { return runSessionCommand(config, accountSets, session, r, &fromRecord); });
                if (fromRecord) --runCount;
                if (remembered && session.isOpen()) session.requests().remember(r.guid, answer);
                return answer;
            });
        } catch (const Exception& e) {
            return errorAnswer(e.message());
        }
    }

    template <typename F>
    QByteArray runCaught(F&& run)
    {
        ++runCount;
        try {
            return run();
        } catch (const Exception& e) {
            return errorAnswerOf(e);
        } catch (const std::exception& e) {
            // A library's own text (std::bad_alloc and the like) is for the log.
            serverLog(QStringLiteral("请求失败：") + QString::fromUtf8(e.what()));
            return errorAnswer(QStringLiteral("数据服务器处理请求时出错，详细原因已记入数据服务器日志。"));
        }
    }

};

DataServer::DataServer(DataServerConfig config) : d(std::make_unique<Impl>(std::move(config))) {}

DataServer::~DataServer() { stop(); }

namespace {

// The server should reach PostgreSQL as a role of its own that is no
// superuser (schema::securePostgresAccountSet); a superuser reads every
// password verifier and the cluster's catalogue. Said once at the start.
void warnOfSuperuser(const DataServerConfig& config)
{
    if (!config.postgres) return;
    try {
        db::ConnectionSettings s = *config.postgres;
        s.backend = db::Backend::PostgreSQL;
        s.database = QStringLiteral("postgres");
        auto c = db::Connection::open(s);
        auto row = c->query(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"));
        if (row->next() && row->value(0).toBool())
            serverLog(QStringLiteral("警告：数据服务器以PostgreSQL超级用户角色“%1”连接，账套的口令校验值可被读取。请改用专用角色（服务端创建账套时的 --pg-server-role）。")
                          .arg(s.user));
    } catch (const std::exception&) {
        // Unreachable now: the account sets' opening says why when a client asks.
    }
}

// The outbox visits every stored account set, not only those opened in this
// run: a reminder due at night goes out though nobody logged in since a restart.
QStringList outboxAccountSets(const AccountSets& sets)
{
    QStringList names = sets.names();
    for (const QString& name : sets.stored())
        if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    return names;
}

} // namespace

void DataServer::start()
{
    if (d->started) return;
    warnOfSuperuser(d->config);
    d->listener.listen(d->config.listen);
    d->stopping = false;
    d->started = true;
    d->acceptThread = std::thread([this] { d->acceptLoop(); });
    if (!d->config.smsGateway.trimmed().isEmpty())
        d->outbox = std::make_unique<SmsOutbox>(
            d->config.smsGateway.trimmed(), d->config.smsIntervalMs, [this] { return outboxAccountSets(d->accountSets); },
            [this](const QString& name, const std::function<void(db::Connection&)>& work) {
                auto lease = d->accountSets.borrow(name, QStringLiteral("Initial Catalog=") + name, false);
                work(lease.db());
            });
    serverLog(QStringLiteral("数据服务器在%1上等待连接").arg(serverText()));
}

void DataServer::stop()
{
    if (!d->started) return;
    d->stopping = true;
    d->outbox.reset();
    d->acceptThread.join();
    d->listener.close();
    // Running statements are cancelled, also those a request starts after the
    // first cancel, until every connection has ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (bool first = true;; first = false) {
        bool left = false;
        {
            std::lock_guard lock(d->connLock);
            for (Impl::Conn& c : d->conns) {
                if (c.done) continue;
                left = true;
                c.running.cancel();
                if (first) ::shutdown(c.fd, SHUT_RDWR);
            }
        }
        if (!left || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (Impl::Conn& c : d->conns) c.thread.join();
    d->conns.clear();
    d->started = false;
    serverLog(QStringLiteral("数据服务器已停止"));
}

bool DataServer::running() const { return d->started; }
const DataServerConfig& DataServer::config() const { return d->config; }
int DataServer::port() const { return d->listener.port(); }

QString DataServer::serverText() const
{
    if (d->config.listen.isUnix()) return d->config.listen.host;
    return d->config.listen.host + u':' + QString::number(port());
}

QByteArray DataServer::answerRequest(const QByteArray& enciphered)
{
    Impl::ConnectionProcesses processes(d->sessions, d->config.limits.maxSessionsPerConnection);
    return d->handle(enciphered, processes, QStringLiteral("127.0.0.1"));
}

int64_t DataServer::requestsRun() const { return d->runCount.load(); }
int DataServer::sessionCount() const { return d->sessions.count(); }

int DataServer::cachedTranslations() const
{
    const auto& t = *d->accountSets.translator();
    return t.cachedCount(sql::SqlDialect::SQLite) + t.cachedCount(sql::SqlDialect::PostgreSQL);
}

int DataServer::runningStatements() const
{
    std::lock_guard lock(d->connLock);
    return int(std::count_if(d->conns.begin(), d->conns.end(), [](const Impl::Conn& c) { return !c.done && c.running.onDatabase(); }));
}
void DataServer::deliverShortMessagesNow()
{
    if (d->outbox) d->outbox->runNow();
}

int DataServer::databaseConnections(const QString& accountSet) const { return d->accountSets.openConnections(accountSet); }

bool DataServer::accountSetInUse(const QString& accountSet, const QString& exceptSessionKey) const
{
    return d->sessions.accountSetInUse(accountSet, exceptSessionKey);
}

} // namespace orvia::dataserver
