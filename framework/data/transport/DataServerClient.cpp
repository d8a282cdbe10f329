/*
 * Carries sealed requests to the data server over TCP and turns its answers into messages or
 * exceptions. Sending picks one of three lasting clients by connection name, or makes a throw-away
 * one, exchanges bytes under that client's RequestLock and then checks the answer's command. A
 * failed exchange drops the connection, reconnects and sends again under the same GUID. The
 * lasting clients live in one shared object whose thread closes them when idle, so code that uses
 * a socket must be ready to connect again. An address has to be set, as ConnectDataServer does,
 * before a client can connect.
 */
#include "framework/data/transport/DataServerClient.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Guarded.h"
#include "protocol/PackSeal.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/FloatFormat.h"
#include "platform/core/Gbk.h"
#include "platform/core/Guid.h"

#include <QByteArrayView>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <cmath>
#include <condition_variable>
#include <thread>
#include <vector>

namespace orvia {

namespace {

using Clock = std::chrono::steady_clock;

Guarded<TransportTiming> g_timing;

std::atomic<bool> g_remote{false};
std::atomic<int> g_defaultPort{DefaultDataServerPort};

void sleepMs(int ms)
{
    // A wait of zero or less returns at once, so retries can be set to run without a pause.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The three role clients and the thread that drops them when idle.
class DataClients {
public:
    DataClients() : m_reaper([this] { reap(); }) {}
    ~DataClients()
    {
        {
            // Set under the lock that the reaper tests it under, so the notice cannot slip in
            // between its test and its wait.
            std::lock_guard lock(m_stopLock);
            m_stop = true;
        }
        m_wake.notify_all();
        // Joined before the members go, since reap() still uses the clients until it returns.
        m_reaper.join();
    }

    TVQIdTCPClient main;
    TVQIdTCPClient report;
    TVQIdTCPClient background;

private:
    void reap()
    {
        std::unique_lock lock(m_stopLock);
        // wait_for returns m_stop: false after a second without a stop, which runs the idle
        // checks, and true to end the loop.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(1000), [this] { return m_stop; })) {
            // Released during the checks, so the destructor can set m_stop without waiting for
            // them.
            lock.unlock();
            main.IdleTimer();
            report.IdleTimer();
            background.IdleTimer();
            lock.lock();
        }
    }

    std::mutex m_stopLock;
    std::condition_variable m_wake;
    bool m_stop = false;
    // Must stay the last member: members are built in order of declaration, and the thread uses
    // the ones above as soon as it starts.
    std::thread m_reaper;
};

DataClients& clients()
{
    static DataClients c;
    return c;
}

// Connects a role client unless it is connected; `waitMs` between attempts.
TVQIdTCPClient& connectedRoleClient(TVQIdTCPClient& client, int attempt)
{
    // Tries are counted from attempt up to 4: starting at 0 gives five connects with four waits
    // between them, starting at 4 a single connect. The last failure becomes an ENetError.
    for (;; ++attempt) {
        if (client.Connected()) return client;
        try {
            client.Connect(transportTiming().connectTimeoutMs);
            return client;
        } catch (const Exception&) {
            if (attempt > 3) RaiseNetError();
            sleepMs(transportTiming().retryWaitMs);
        }
    }
}

enum class AnswerKind { Return, Refusal, Error };

struct AnswerCheck {
    AnswerKind kind = AnswerKind::Return;
    int refusalCode = -1; // the code of a refusal whose first part is an integer
    QString message;
    std::optional<db::DbErrorKind> dbKind; // an error answer's database error kind
    QString table;
};

// Every answer's command is looked at, whatever its length: an error answer
// must never pass for a success.
[[noreturn]] void raiseChecked(const AnswerCheck& check, const QString& message)
{
    if (check.dbKind) throw EDataServerDbError(message, *check.dbKind, check.table);
    throw EDataServerError(message);
}

// Sorts an answer by its command: RETURN is a success, TRANSERORR a refusal, and whatever else
// arrives counts as an error. An error's parts are the message, then optionally the database error
// kind and the table.
AnswerCheck checkAnswer(const TDataPack& answer)
{
    std::vector<QByteArrayView> parts;
    const QString command = answer.Unpack(&parts);
    AnswerCheck c;
    if (command == u"RETURN") return c;
    const QString first = parts.empty() ? QString() : fromGbk(parts[0], GbkInvalid::Replace);
    if (command == u"TRANSERORR") {
        c.kind = AnswerKind::Refusal;
        c.message = QStringLiteral("数据未通过服务端合法性检测");
        if (parts.empty()) {
            c.message += QStringLiteral(",数据返回过程出错。");
            return c;
        }
        bool ok = false;
        // Only a first part that reads as an integer is quoted and kept as the code. Otherwise
        // refusalCode stays -1 and does not match the code that sendWithGuid handles.
        const int code = first.toInt(&ok, 10);
        if (ok) {
            c.refusalCode = code;
            c.message += QStringLiteral(",具体原因如下：") + first + QStringLiteral("\r\n  ") + sealRefusalText(code);
        }
        return c;
    }
    c.kind = AnswerKind::Error;
    c.message = first;
    if (parts.size() >= 2) {
        c.dbKind = db::dbErrorKindFromName(QString::fromLatin1(parts[1]));
        if (parts.size() >= 3) c.table = fromGbk(parts[2], GbkInvalid::Replace);
    }
    return c;
}

// Reads one answer: flag, length, body. Lengths outside what a message can be
// are a failed exchange, never an allocation. The answer is waited for first (it
// cannot have come yet), then taken with as few reads as it arrives in: a small
// one with one.
QByteArray readAnswer(BlockingSocket& s)
{
    const int timeout = transportTiming().answerTimeoutMs;
    if (!s.waitReadable(timeout)) throw ESocketTimeout(QStringLiteral("read: 接收超时"));
    constexpr qsizetype firstRead = 16 * 1024;
    thread_local std::array<char, firstRead> first;
    qsizetype got = 0;
    // The first five bytes are the flag and the length. A read may bring fewer, so it repeats
    // until they are there and keeps whatever came along with them.
    while (got < 5) {
        const qsizetype n = s.readSome(first.data() + got, firstRead - got, timeout);
        if (n == 0) throw ESocketError(QStringLiteral("read: 对方已关闭连接"));
        got += n;
    }
    // The length counts its own four bytes but not the flag, so a whole answer is length + 1 bytes
    // and 4 is the least valid value.
    const int64_t length = readLe32Signed(QByteArrayView(first.data(), 5), 1);
    if (length < 4 || length > MaxMessageSize)
        throw EFormatError(QStringLiteral("应答长度无效：%1").arg(length));
    // The server sends one answer a request: bytes beyond it are no answer.
    if (got > length + 1) throw EFormatError(QStringLiteral("应答之后还有多余的数据"));
    // An uncompressed answer is read straight into the message it is (the flag
    // byte left out), a compressed one into a block that is then inflated.
    const bool compressed = first[0] == 1;
    // For length 100 the answer has 101 bytes: uncompressed, the flag is skipped and the block
    // holds 100; compressed, the block holds all 101. The check for surplus bytes above also keeps
    // the copy below inside the block.
    const qsizetype skip = compressed ? 0 : 1;
    QByteArray block(qsizetype(length + 1 - skip), Qt::Uninitialized);
    std::memcpy(block.data(), first.data() + skip, size_t(got - skip));
    qsizetype at = got - skip;
    while (at < block.size()) {
        // Each piece is read with the full timeout, so a long answer is not held to one limit as a
        // whole.
        const qsizetype piece = std::min<qsizetype>(40000, block.size() - at);
        s.readExact(block.data() + at, piece, timeout);
        at += piece;
    }
    return compressed ? DecompressPack(block) : block;
}

// One exchange on a connected client; throws on any failure of it.
TDataPack exchange(TVQIdTCPClient& client, const QByteArray& sealed)
{
    // The idle check may have closed the socket after the client was picked and before it was
    // marked busy.
    if (!client.Connected()) client.Connect(transportTiming().connectTimeoutMs);
    client.Socket().writeAll(sealed, transportTiming().writeTimeoutMs);
    return CreateDataPack(readAnswer(client.Socket()));
}

bool isRoleName(const QString& name, const char16_t* role)
{
    return name.compare(QStringView(role), Qt::CaseInsensitive) == 0;
}

// The role client of a name, unconnected; null for names without one.
TVQIdTCPClient* roleOf(const QString& connectionName)
{
    DataClients& c = clients();
    if (isRoleName(connectionName, u"VQReportGetDataCon")) return &c.report;
    if (isRoleName(connectionName, u"VQDBConnGetData")) return &c.background;
    if (isRoleName(connectionName, u"DBConn")) return &c.main;
    return nullptr;
}

// The role client of a name, connected on demand; null for names without one.
TVQIdTCPClient* roleClientFor(const QString& connectionName)
{
    TVQIdTCPClient* client = roleOf(connectionName);
    return client ? &connectedRoleClient(*client, 0) : nullptr;
}

// Each depth is one send, and a failed exchange recurses until depth 4, so starting at 0 allows
// five sends. Every level seals the request again with the same guid.
TDataPack sendWithGuid(const QString& connectionName, const TDataPack& request, const QString& guid, int depth)
{
    const QByteArray sealed = SealDataPack(request, guid);
    std::unique_ptr<TVQIdTCPClient> own;
    TVQIdTCPClient* client = roleClientFor(connectionName);
    if (!client) {
        own = CreateOtherDataClient(connectionName);
        client = own.get();
    }

    std::optional<TDataPack> answer;
    // The failure is only noted here, because the waits and the resend must run after RequestLock
    // is released: std::mutex is not recursive and the next level locks it again.
    bool failed = false;
    {
        // Held over writing and reading together, so a second thread cannot mix its bytes into
        // this exchange or take its answer.
        std::lock_guard requestLock(client->RequestLock());
        client->SetBusy(true);
        try {
            answer = exchange(*client, sealed);
        } catch (const Exception&) {
            failed = true;
        }
        if (failed) {
            // Nothing half-read stays on the connection.
            client->Disconnect();
        }
        client->SetBusy(false);
    }

    if (failed) {
        if (depth >= 4) RaiseNetError();
        sleepMs(transportTiming().retryWaitMs);
        bool reconnected = false;
        // Up to four connects, with a wait after each failure. The lock is already released when
        // the catch block sleeps, so other threads are not held up by the wait.
        for (int i = 0; i < 4 && !reconnected; ++i) {
            try {
                std::lock_guard requestLock(client->RequestLock());
                client->Connect(transportTiming().connectTimeoutMs);
                reconnected = true;
            } catch (const Exception&) {
                sleepMs(transportTiming().retryWaitMs);
            }
        }
        if (!reconnected) RaiseNetError();
        // The next level makes its own throw-away client. After this, client dangles for such
        // names and must not be used.
        own.reset();
        return sendWithGuid(connectionName, request, guid, depth + 1);
    }

    const AnswerCheck check = checkAnswer(*answer);
    if (check.kind == AnswerKind::Return) return std::move(*answer);
    // Refusal 5 is met by learning the server's time and sending again, once: the resend runs at
    // depth 1, where the same refusal is raised to the caller.
    if (check.kind == AnswerKind::Refusal && check.refusalCode == 5 && depth == 0) {
        {
            // The inner block releases this lock before own.reset() destroys the client that owns
            // the mutex.
            std::lock_guard requestLock(client->RequestLock());
            SyncDataServerTime(*client);
        }
        own.reset();
        return sendWithGuid(connectionName, request, guid, 1);
    }
    raiseChecked(check, check.message);
}

} // namespace

TransportTiming transportTiming()
{
    return g_timing.get();
}

void setTransportTiming(const TransportTiming& timing)
{
    g_timing.set(timing);
}

void TVQIdTCPClient::SetAddress(const SocketAddress& address)
{
    std::lock_guard lock(m_lock);
    m_address = address;
}

SocketAddress TVQIdTCPClient::Address() const
{
    std::lock_guard lock(m_lock);
    return m_address;
}

bool TVQIdTCPClient::Connected() const
{
    std::lock_guard lock(m_lock);
    return m_socket.isOpen();
}

void TVQIdTCPClient::Connect(int timeoutMs)
{
    const SocketAddress address = Address();
    {
        std::lock_guard lock(m_lock);
        m_socket.close();
    }
    if (address.host.isEmpty()) throw ESocketError(QStringLiteral("未指定数据服务器"));
    // Connecting can take the whole timeout, so it runs without m_lock. Otherwise the idle check
    // and readers of the state would be blocked for as long.
    BlockingSocket s = BlockingSocket::connectTo(address, timeoutMs);
    std::lock_guard lock(m_lock);
    m_socket = std::move(s);
    m_lastUse = Clock::now();
}

void TVQIdTCPClient::Disconnect()
{
    std::lock_guard lock(m_lock);
    m_socket.close();
    m_busy = false;
    m_lastUse = Clock::now();
}

bool TVQIdTCPClient::Busy() const
{
    std::lock_guard lock(m_lock);
    return m_busy;
}

Clock::time_point TVQIdTCPClient::LastUse() const
{
    std::lock_guard lock(m_lock);
    return m_lastUse;
}

void TVQIdTCPClient::SetBusy(bool busy)
{
    std::lock_guard lock(m_lock);
    m_busy = busy;
    // Refreshed at both ends of a request, so the idle limit runs from the end of the last one.
    m_lastUse = Clock::now();
}

void TVQIdTCPClient::IdleTimer()
{
    std::lock_guard lock(m_lock);
    // Test and close share one lock, so SetBusy(true) cannot come between them and lose its
    // socket.
    if (m_busy || !m_socket.isOpen()) return;
    if (Clock::now() - m_lastUse >= std::chrono::milliseconds(transportTiming().idleLimitMs)) m_socket.close();
}

bool IsRemoteMode() { return g_remote.load(); }
void SetRemoteMode() { g_remote.store(true); }
int DataServerPort() { return g_defaultPort.load(); }
void SetDataServerPort(int port) { g_defaultPort.store(port); }

QString mapLocalHost(const QString& host)
{
    // Only the copy has its parentheses replaced; any other host is returned exactly as given.
    QString h = host;
    h.replace(u'（', u'(').replace(u'）', u')');
    return h.compare(u"(LOCAL)", Qt::CaseInsensitive) == 0 ? QStringLiteral("127.0.0.1") : host;
}

SocketAddress SplitHostPort(const QString& serverText)
{
    SocketAddress a;
    // A socket path may contain colons, so a text beginning with "/" is taken whole as the host.
    const qsizetype colon = serverText.startsWith(u'/') ? -1 : serverText.indexOf(u':');
    if (colon < 0) {
        a.host = serverText;
        a.port = DataServerPort();
    } else {
        a.host = serverText.left(colon);
        // The value of the leading digits; 0 when there are none.
        const QStringView rest = QStringView(serverText).sliced(colon + 1);
        int64_t port = 0;
        for (QChar c : rest) {
            // Stopping above 65535 keeps a long run of digits from overflowing. "box:5847x" gives
            // 5847 and "box:" gives 0.
            if (c < u'0' || c > u'9' || port > 65535) break;
            port = port * 10 + (c.unicode() - u'0');
        }
        // A port that is too large becomes 65536, which stays out of range instead of wrapping
        // round to a valid port.
        a.port = int(std::min<int64_t>(port, 65536));
    }
    a.host = mapLocalHost(a.host);
    return a;
}

bool ConnectDataServer(const QString& serverText, int attempt)
{
    for (;; ++attempt) {
        try {
            const SocketAddress address = SplitHostPort(serverText);
            DataClients& c = clients();
            for (TVQIdTCPClient* client : {&c.main, &c.report, &c.background}) {
                // Waits for a running request to finish before the connection and address change
                // under it.
                std::lock_guard requestLock(client->RequestLock());
                client->Disconnect();
                client->SetAddress(address);
            }
            {
                std::lock_guard requestLock(c.main.RequestLock());
                c.main.Connect(transportTiming().connectTimeoutMs);
                // An offset other than zero is kept from earlier. If the time question fails, it
                // counts as a failed attempt and all three clients are set up again.
                if (dataServerClockOffset() == 0) SyncDataServerTime(c.main);
            }
            SetRemoteMode();
            return true;
        } catch (const Exception&) {
            if (attempt > 3) RaiseNetError();
            sleepMs(transportTiming().retryWaitMs);
        }
    }
}

bool TestDataServer(const QString& serverText, int attempt)
{
    const SocketAddress address = SplitHostPort(serverText);
    // The test uses the main client itself: on success it stays connected to the tested address,
    // while the other two clients keep theirs.
    TVQIdTCPClient& main = clients().main;
    for (;; ++attempt) {
        try {
            std::lock_guard requestLock(main.RequestLock());
            main.Disconnect();
            main.SetAddress(address);
            main.Connect(transportTiming().quickConnectTimeoutMs);
            return true;
        } catch (const Exception&) {
            if (attempt > 3) RaiseNetError();
            sleepMs(transportTiming().testRetryWaitMs);
        }
    }
}

bool ProbeDataServer(const QString& host, int port)
{
    // A client of its own, so the lasting clients keep their addresses and connections.
    TVQIdTCPClient probe;
    probe.SetAddress(SocketAddress{mapLocalHost(host), port});
    try {
        probe.Connect(transportTiming().quickConnectTimeoutMs);
        return true;
    } catch (const Exception&) {
        sleepMs(10);
        return false;
    }
}

TVQIdTCPClient& GetMainDataClient(int attempt) { return connectedRoleClient(clients().main, attempt); }
TVQIdTCPClient& GetReportDataClient(int attempt) { return connectedRoleClient(clients().report, attempt); }
TVQIdTCPClient& GetBackgroundDataClient(int attempt) { return connectedRoleClient(clients().background, attempt); }

std::unique_ptr<TVQIdTCPClient> CreateOtherDataClient(const QString& connectionName)
{
    auto client = std::make_unique<TVQIdTCPClient>();
    SocketAddress address = clients().main.Address();
    if (connectionName.startsWith(u"OTHER_", Qt::CaseInsensitive)) {
        const QStringList items = connectionName.split(u'_');
        // "OTHER_box_6000" splits into three items and gives box:6000. A host with an underscore
        // gives more items, and then, as with a port of 0, the main client's address is used.
        if (items.size() == 3) {
            const SocketAddress named = SplitHostPort(items[1] + u':' + items[2]);
            if (!named.host.isEmpty() && named.port != 0) address = named;
        }
    }
    client->SetAddress(address);
    for (int i = 0; i < 4; ++i) {
        try {
            client->Connect(transportTiming().connectTimeoutMs);
            return client;
        } catch (const Exception&) {
            sleepMs(transportTiming().retryWaitMs);
        }
    }
    RaiseNetError();
}

DateTime GetDataServerTime(TVQIdTCPClient& client)
{
    try {
        if (!client.Connected()) client.Connect(transportTiming().connectTimeoutMs);
        BlockingSocket& s = client.Socket();
        // 23 is the whole message: 7 bytes of header and the 16 of the question.
        QByteArray question = MakePackHeader(23);
        question.append("GetDataServerTim", 16);
        s.writeAll(question, transportTiming().writeTimeoutMs);
        char head[PackHeaderSize];
        s.readExact(head, PackHeaderSize, transportTiming().answerTimeoutMs);
        const uint32_t total = CheckPackHeader(QByteArrayView(head, PackHeaderSize));
        // A serial number in the general float format is a few dozen characters.
        if (total <= uint32_t(PackHeaderSize) || total > 7 + 64) throw EFormatError(QString());
        QByteArray text(qsizetype(total - PackHeaderSize), Qt::Uninitialized);
        s.readExact(text.data(), text.size(), transportTiming().answerTimeoutMs);
        bool ok = false;
        const double serial = parseGeneralFloat(QString::fromLatin1(text), &ok);
        if (!ok) throw EFormatError(QString());
        return DateTime(serial);
    } catch (const Exception&) {
        // Any failure may leave part of an answer unread, so the connection is dropped before the
        // next request could take those bytes for its own.
        client.Disconnect();
        throw Exception(QStringLiteral("无法获取服务器时间!"));
    }
}

void SyncDataServerTime(TVQIdTCPClient& client)
{
    const DateTime server = GetDataServerTime(client);
    // Business dates follow the server's clock; pack stamps carry it in whole minutes.
    const int64_t offset = BusinessClock::learnServerTime(server);
    // Truncation goes towards zero: 150000 ms gives 2 minutes and -90000 ms gives -1.
    setDataServerClockOffset(int64_t(std::trunc(offset / 60000.0)));
}

void RaiseNetError() { throw ENetError(QStringLiteral("网络不通或无法连接服务器。")); }

TDataPack SendDataPack(const QString& connectionName, const TDataPack& request, int depth)
{
    // The new GUID makes this a request of its own. A depth above 0 leaves fewer sends, two from
    // depth 3, and rules out the resend after refusal 5.
    return sendWithGuid(connectionName, request, newGuidText(), depth);
}

TDataPack SendDataPackAs(const QString& connectionName, const TDataPack& request, const QString& guid)
{
    return sendWithGuid(connectionName, request, guid, 0);
}

QString answerErrorText(const TDataPack& answer) { return checkAnswer(answer).message; }

void raiseAnswerError(const TDataPack& answer)
{
    const AnswerCheck check = checkAnswer(answer);
    // An error answer without parts has no message, so a general one is put in its place.
    raiseChecked(check, check.message.isEmpty() ? QStringLiteral("数据返回过程出错。") : check.message);
}

void DisconnectDataClient(const QString& connectionName)
{
    if (TVQIdTCPClient* client = roleOf(connectionName)) {
        std::lock_guard requestLock(client->RequestLock());
        client->Disconnect();
    }
}

void DisconnectDataClients()
{
    DataClients& c = clients();
    for (TVQIdTCPClient* client : {&c.main, &c.report, &c.background}) {
        // Waits for a request in progress rather than cutting it off.
        std::lock_guard requestLock(client->RequestLock());
        client->Disconnect();
    }
}

} // namespace orvia
