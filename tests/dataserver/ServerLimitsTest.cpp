// What one client costs the server, through the real server on both backends
// with the wire client: before its login only the login dialog's statements
// run and hold a pooled connection briefly; sessions and connections of
// clients not logged in are capped per address and in total (clients of other
// addresses come from 127.0.0.N); a request's buffers are taken before it
// inflates; an account set of a newer program is refused untouched; a long
// write batch cannot make others' saves fail on SQLite; answers and values are
// bounded where they are made and explained in Chinese; failed logins are
// counted before the password check, per address and operator; a departed
// client's login ends soon after its last connection.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/ActingOperator.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "services/dataserver/ConnectionPool.h"
#include "services/dataserver/ServerSettings.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Gbk.h"
#include "platform/core/Settings.h"
#include "protocol/OperatorListTexts.h"
#include "protocol/PackSeal.h"
#include "protocol/PackText.h"
#include "protocol/TParameters.h"
#include "protocol/TextCipher.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace orvia;
using namespace orvia::testing;
using seed::seeded::OperatorLoginId;
using seed::seeded::SuperUserLoginId;

namespace {

struct Answer {
    QString command;
    QString text; // the first part: the message of an error, the parameters of a call
};

// A connection to the server from 127.0.0.`host` (any address of the loopback
// net reaches it), speaking the wire format.
class Wire {
public:
    Wire(int port, int host = 1)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7f000000u | uint32_t(host));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port));
        to.sin_addr.s_addr = htonl(0x7f000001u);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd);
            throw Exception(QStringLiteral("cannot connect from 127.0.0.%1").arg(host));
        }
        m_s = BlockingSocket(fd);
    }

    Answer ask(const QString& command, const std::vector<QByteArray>& parts)
    {
        const std::vector<QByteArrayView> views(parts.begin(), parts.end());
        send(SealDataPack(BuildDataPack(command, views)));
        return read();
    }
    void send(const QByteArray& sealed) { m_s.writeAll(sealed, 10000); }
    Answer read()
    {
        char head[5];
        m_s.readExact(head, 5, 60000);
        QByteArray block(head, 5);
        block.resize(qsizetype(readLe32(block, 1)) + 1);
        m_s.readExact(block.data() + 5, block.size() - 5, 60000);
        std::vector<QByteArrayView> parts;
        const TDataPack answer = CreateDataPack(DecompressPack(block));
        Answer a;
        a.command = answer.Unpack(&parts);
        if (!parts.empty()) a.text = fromGbk(parts[0].toByteArray(), GbkInvalid::Replace);
        return a;
    }
    // Whether the server has closed the connection (within `ms`).
    bool closedWithin(int ms)
    {
        if (!m_s.waitReadable(ms)) return false;
        char c;
        try {
            return m_s.readSome(&c, 1, 100) == 0;
        } catch (const Exception&) {
            return true;
        }
    }

private:
    BlockingSocket m_s;
};

QString newProcess() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }
QString keyOf(const QString& process, int n = 1) { return process + QStringLiteral("*DBConn*%1").arg(n); }

// The peak of the process's resident memory since the last reset, in MB.
void resetPeakMemory() { std::ofstream(QStringLiteral("/proc/self/clear_refs").toStdString()) << "5"; }
long peakMemoryMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString status = QString::fromLatin1(f.readAll());
    const auto m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB")).match(status);
    return m.hasMatch() ? m.captured(1).toLong() / 1024 : -1;
}
long residentMemoryMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const auto m = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() / 1024 : -1;
}

// The address sanitizer keeps freed memory aside and adds its own: memory
// figures are shown then, not held to a limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MemoryIsMeasured = false;
#else
constexpr bool MemoryIsMeasured = true;
#endif
#else
constexpr bool MemoryIsMeasured = true;
#endif

class ServerLimitsTest : public ClientTest {
protected:
    void TearDown() override
    {
        for (const char* name : {"LoginDelayMs", "LoginFailuresBeforeLock", "LoginLockSeconds", "LoginPeerDelayMs",
                                 "LoginPeerFailuresBeforeDelay", "LoginPeerFailuresBeforeLock", "LoginPeerLockSeconds",
                                 "MaxPreLoginConnectionsPerAddress", "PreLoginDeadlineSeconds", "LoginAccountFailuresBeforeDelay",
                                 "LoginAccountDelayMs"})
            Settings::instance().remove(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name));
        ClientTest::TearDown();
    }
    static void set(const char* name, int value)
    {
        Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name), value);
    }

    Wire wire(int host = 1) { return Wire(serverPort(), host); }
    std::vector<QByteArray> withKey(const QString& key, std::vector<QByteArray> rest = {}) const
    {
        std::vector<QByteArray> parts{toGbk(key), toGbk(connectionString())};
        parts.insert(parts.end(), rest.begin(), rest.end());
        return parts;
    }
    Answer open(Wire& w, const QString& key, const QString& sql, const TParameters& params = {})
    {
        return w.ask(QStringLiteral("DataSet.Open"), withKey(key, {toGbk(sql), toGbk(ParamsToPackText(params))}));
    }
    Answer execute(Wire& w, const QString& key, const QString& sql, const TParameters& params = {})
    {
        return w.ask(QStringLiteral("Command.Excute"), withKey(key, {toGbk(sql), toGbk(ParamsToPackText(params))}));
    }
    // "LoginVerify;1": the result code as text, or the error's message.
    QString logInOn(Wire& w, const QString& key, int loginId, const QString& password)
    {
        TParameters p;
        p.CreateParameter(QStringLiteral("@LoginID"), ftInteger, pdInput, 0, Variant(loginId));
        p.CreateParameter(QStringLiteral("@Password"), ftString, pdInput, 70, Variant(GetMD5String(password)));
        const Answer a = w.ask(QStringLiteral("Store.Excute"),
                               withKey(key, {QByteArray("LoginVerify;1"), toGbk(ParamsToPackText(p)), QByteArray("F")}));
        if (a.command != u"RETURN") return a.text;
        TParameters out;
        ParamsFromPackText(a.text, out);
        return out.ParamByName(QStringLiteral("@Result")).Value.toString();
    }
    QString loggedInKey(Wire& w, int loginId = OperatorLoginId)
    {
        const QString key = keyOf(newProcess());
        EXPECT_EQ(logInOn(w, key, loginId, seededPassword(loginId)), u"0");
        return key;
    }
};

// Item: before the login only the login dialog's statements run, and they hold
// a pooled connection briefly; twenty connections sending a heavy read of the
// operator tables take nothing from a logged-in user.
TEST_P(ServerLimitsTest, BeforeTheLoginOnlyTheLoginDialogsStatementsReachTheDatabase)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.poolWaitMs = 3000;
    config.limits.statementTimeoutMs = 10000;
    startServer(config);
    Wire user = wire(2);
    const QString userKey = loggedInKey(user);

    QString join = QStringLiteral("SELECT COUNT(*) AS N FROM TAQ005 t0");
    for (int i = 1; i < 40; ++i) join += QStringLiteral(" CROSS JOIN TAQ005 t%1").arg(i);
    std::atomic<int> refused{0}, ran{0};
    std::vector<std::thread> attackers;
    for (int a = 0; a < 20; ++a)
        attackers.emplace_back([&, a] {
            Wire w = wire(10 + a);
            const QString key = keyOf(newProcess());
            for (int i = 0; i < 3; ++i) {
                const Answer answer = open(w, key, join);
                if (answer.command == u"RETURN") ++ran;
                else if (answer.text == procedures::notLoggedInMessage()) ++refused;
            }
        });
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(open(user, userKey, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060")).command, u"RETURN") << i;
    for (std::thread& t : attackers) t.join();
    EXPECT_EQ(refused, 60);
    EXPECT_EQ(ran, 0);

    // The dialog's own statements run; a text like them that is not one of them does not.
    Wire dialog = wire(3);
    const QString key = keyOf(newProcess());
    EXPECT_EQ(open(dialog, key, operatorListSql()).command, u"RETURN");
    TParameters code;
    code.CreateParameter(QStringLiteral("EmpCode"), ftString, pdInput, 20, Variant(QStringLiteral("caigou")));
    EXPECT_EQ(open(dialog, key, operatorByCodeSql(), code).command, u"RETURN");
    EXPECT_EQ(open(dialog, key, operatorListSql() + QStringLiteral(" AND 1 = 1")).text, procedures::notLoggedInMessage());
}

// A request refused before its process has logged in is answered late, so that
// a flood sent again at once costs the server little; the login's own steps and
// a logged-in user's failures are answered at once.
TEST_P(ServerLimitsTest, RefusalsBeforeTheLoginAreAnsweredLate)
{
    dataserver::DataServerConfig config = serverConfig();
    // Long enough that a loaded machine's slowest answer given at once stays well below it.
    config.limits.preLoginFailureDelayMs = 4000;
    startServer(config);
    const auto timed = [](auto&& ask) {
        const auto t0 = std::chrono::steady_clock::now();
        const Answer a = ask();
        return std::pair{a, std::chrono::steady_clock::now() - t0};
    };
    Wire stranger = wire(4);
    const QString key = keyOf(newProcess());
    const auto [opened, openTook] = timed([&] { return stranger.ask(QStringLiteral("Conn.Open"), withKey(key)); });
    EXPECT_EQ(opened.command, u"RETURN");
    EXPECT_LT(openTook, std::chrono::milliseconds(3000));
    const auto [refused, refusedTook] = timed([&] { return open(stranger, key, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060")); });
    EXPECT_EQ(refused.text, procedures::notLoggedInMessage());
    EXPECT_GE(refusedTook, std::chrono::milliseconds(4000));

    Wire user = wire(5);
    const QString userKey = loggedInKey(user);
    const auto [failed, failedTook] = timed([&] { return open(user, userKey, QStringLiteral("SELECT NoSuchColumn FROM TAS060")); });
    EXPECT_EQ(failed.command, u"ERROR");
    EXPECT_LT(failedTook, std::chrono::milliseconds(3000));
}

// Item: sessions of clients not logged in are capped per address and in total:
// one address's connections, each with four processes of many keys, leave
// room for everyone else.
TEST_P(ServerLimitsTest, OneAddressCannotFillTheSessionTable)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxSessions = 300;
    config.limits.maxPreLoginSessionsPerPeer = 32;
    config.limits.preLoginFailureDelayMs = 0; // what is counted here is the refusals, not their pace
    startServer(config);
    int accepted = 0;
    QSet<QString> refusals;
    std::vector<Wire> wires;
    for (int c = 0; c < 8; ++c) {
        Wire& w = wires.emplace_back(serverPort(), 7);
        for (int p = 0; p < 4; ++p) {
            const QString process = newProcess();
            for (int k = 1; k <= 16; ++k) {
                const Answer a = w.ask(QStringLiteral("Conn.Open"), withKey(keyOf(process, k)));
                if (a.command == u"RETURN") ++accepted;
                else refusals.insert(a.text);
            }
        }
    }
    // Refused by the address's share, and on each connection beyond the few sessions a client needs.
    EXPECT_LE(accepted, config.limits.maxPreLoginSessionsPerPeer);
    const QSet<QString> expected{QStringLiteral("尚未登录的会话过多，数据服务器暂不接受新的会话，请稍后再试。"),
                                 QStringLiteral("一个连接上的会话过多，请求被拒绝。")};
    EXPECT_EQ(refusals, expected) << QStringList(refusals.begin(), refusals.end()).join(u'|').toStdString();
    // Another address logs in and opens the sessions its client needs.
    Wire other = wire(8);
    const QString process = newProcess();
    ASSERT_EQ(logInOn(other, keyOf(process, 1), OperatorLoginId, seededPassword(OperatorLoginId)), u"0");
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(other.ask(QStringLiteral("Conn.Open"), withKey(keyOf(process, k))).command, u"RETURN");
}

// Item: connections of clients not logged in are capped per address and in
// total, and close after seconds without a request: four addresses holding
// all they may leave a fifth its connection and its work.
TEST_P(ServerLimitsTest, AHandfulOfAddressesCannotFillTheConnections)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxConnections = 64;
    config.limits.maxConnectionsPerPeer = 16;
    config.limits.maxPreLoginConnections = 48;
    config.limits.maxPreLoginConnectionsPerPeer = 8;
    config.limits.preLoginIdleMs = 1500;
    startServer(config);
    std::vector<Wire> held;
    for (int host = 20; host < 24; ++host)
        for (int c = 0; c < 16; ++c) held.emplace_back(serverPort(), host);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int closedAtOnce = 0;
    for (Wire& w : held) closedAtOnce += w.closedWithin(0);
    EXPECT_EQ(closedAtOnce, 4 * 8) << "beyond its share an address's connections are closed at once";
    // A fifth address is served while they are held.
    Wire fifth = wire(25);
    const QString key = loggedInKey(fifth);
    EXPECT_EQ(open(fifth, key, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060")).command, u"RETURN");
    // The idle ones go after the short idle time; the logged-in one stays.
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    int closed = 0;
    for (Wire& w : held) closed += w.closedWithin(500);
    EXPECT_EQ(closed, 64);
    EXPECT_EQ(open(fifth, key, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060")).command, u"RETURN");
}

// Item: fifty clients of an office behind one address log in together, each
// opening the second connection its client opens, with the server's defaults.
TEST_P(ServerLimitsTest, AnOfficeOfFiftySeatsBehindOneAddressLogsInTogether)
{
    startServer(serverConfig());
    constexpr int Seats = 50;
    std::atomic<int> refused{0};
    std::vector<std::thread> seats;
    std::vector<std::unique_ptr<Wire>> kept(Seats * 2);
    for (int i = 0; i < Seats; ++i)
        seats.emplace_back([&, i] {
            try {
                kept[size_t(i) * 2] = std::make_unique<Wire>(serverPort(), 30);
                const QString process = newProcess();
                if (logInOn(*kept[size_t(i) * 2], keyOf(process, 1), OperatorLoginId, seededPassword(OperatorLoginId)) != u"0") ++refused;
                kept[size_t(i) * 2 + 1] = std::make_unique<Wire>(serverPort(), 30);
                if (kept[size_t(i) * 2 + 1]->ask(QStringLiteral("Conn.Open"), withKey(keyOf(process, 2))).command != u"RETURN") ++refused;
            } catch (const std::exception&) {
                ++refused;
            }
        });
    for (std::thread& t : seats) t.join();
    EXPECT_EQ(refused.load(), 0);
}

// The pre-login places are all taken while an office logs in together: the
// addresses that only hold connections open give way to the office's seats,
// whose connections are busy logging in and so hold no idle place.
TEST_P(ServerLimitsTest, AnOfficeLoggingInTogetherIsNotKeptOutByAddressesHoldingIdleConnections)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxPreLoginConnections = 24;
    config.limits.maxPreLoginConnectionsPerPeer = 24;
    startServer(config);
    std::vector<Wire> held;
    for (int host = 40; host < 45; ++host)
        for (int c = 0; c < 4; ++c) held.emplace_back(serverPort(), host);
    // Held a while: idle, as the holders' connections are.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    constexpr int Seats = 16;
    std::atomic<int> refused{0};
    std::vector<std::thread> seats;
    std::vector<std::unique_ptr<Wire>> kept(Seats);
    for (int i = 0; i < Seats; ++i)
        seats.emplace_back([&, i] {
            try {
                kept[size_t(i)] = std::make_unique<Wire>(serverPort(), 30);
                if (logInOn(*kept[size_t(i)], keyOf(newProcess(), 1), OperatorLoginId, seededPassword(OperatorLoginId)) != u"0") ++refused;
            } catch (const std::exception&) {
                ++refused;
            }
        });
    for (std::thread& t : seats) t.join();
    EXPECT_EQ(refused.load(), 0);
}

// Item: the connections of clients not logged in are shared fairly: eight
// addresses holding every one the server allows give way to a new login from
// a ninth, and a connection that keeps asking without logging in is closed at
// its deadline all the same.
TEST_P(ServerLimitsTest, AddressesHoldingAllPreLoginConnectionsGiveWayAndCloseAtTheirDeadline)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxPreLoginConnections = 32;
    config.limits.maxPreLoginConnectionsPerPeer = 4;
    config.limits.preLoginDeadlineMs = 3000;
    startServer(config);
    std::vector<Wire> held;
    for (int host = 40; host < 48; ++host)
        for (int c = 0; c < 4; ++c) held.emplace_back(serverPort(), host);
    // Held past the moment in which a new connection does not count as holding its place.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    for (Wire& w : held) ASSERT_FALSE(w.closedWithin(0));
    // A ninth address logs in and works: one of the held connections made room.
    Wire ninth = wire(50);
    const QString key = loggedInKey(ninth);
    EXPECT_EQ(open(ninth, key, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060")).command, u"RETURN");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int gaveWay = 0;
    for (Wire& w : held) gaveWay += w.closedWithin(0);
    EXPECT_EQ(gaveWay, 1);
    // Asking again and again keeps none of them past its deadline.
    std::vector<QString> keys;
    for (size_t i = 0; i < held.size(); ++i) keys.push_back(keyOf(newProcess()));
    std::vector<bool> closed(held.size());
    for (int round = 0; round < 8; ++round) {
        for (size_t i = 0; i < held.size(); ++i) {
            if (closed[i]) continue;
            try {
                closed[i] = held[i].ask(QStringLiteral("Conn.Open"), withKey(keys[i])).command.isEmpty();
            } catch (const std::exception&) {
                closed[i] = true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(std::count(closed.begin(), closed.end(), true), qsizetype(held.size()));
    EXPECT_EQ(open(ninth, key, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060")).command, u"RETURN");
}

// Item: an installation sets the limits of one address in the server's settings.
TEST_P(ServerLimitsTest, TheLimitsOfAnAddressAreSettings)
{
    dataserver::DataServerConfig config = serverConfig();
    set("MaxPreLoginConnectionsPerAddress", 2);
    dataserver::ServerSettings::applyLimits(config.limits);
    EXPECT_EQ(config.limits.maxPreLoginConnectionsPerPeer, 2);
    EXPECT_EQ(config.limits.maxConnectionsPerPeer, dataserver::ServerLimits{}.maxConnectionsPerPeer);
    startServer(config);
    std::vector<Wire> wires;
    for (int c = 0; c < 3; ++c) wires.emplace_back(serverPort(), 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int closed = 0;
    for (Wire& w : wires) closed += w.closedWithin(0);
    EXPECT_EQ(closed, 1);
    set("PreLoginDeadlineSeconds", -1);
    EXPECT_THROW(dataserver::ServerSettings::applyLimits(config.limits), dataserver::ESettingsError);
}

// Item: a request's buffers are taken from its peer's share before it
// inflates: sixteen compression bombs sent at once from one address cost
// about the share, not sixteen times the inflated size.
TEST_P(ServerLimitsTest, CompressionBombsSentAtOnceStayWithinTheBufferBudget)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxBufferedBytesPerPeer = 40 * 1024 * 1024;
    config.limits.maxBufferedBytes = 64 * 1024 * 1024;
    startServer(config);
    const QString key = keyOf(newProcess());
    // 12 MB of one letter packs to a few kilobytes.
    const QByteArray bomb = SealDataPack(BuildDataPack(
        QStringLiteral("Command.Excute"),
        std::vector<QByteArrayView>{toGbk(key), toGbk(connectionString()), QByteArray(12 * 1024 * 1024, 'x'), QByteArray()}));
    ASSERT_LT(bomb.size(), 1024 * 1024);
    std::vector<Wire> wires;
    for (int i = 0; i < 16; ++i) wires.emplace_back(serverPort(), 30);
    const long before = residentMemoryMb();
    resetPeakMemory();
    for (Wire& w : wires) w.send(bomb);
    int busy = 0;
    for (Wire& w : wires) {
        const Answer a = w.read();
        busy += a.text.contains(QStringLiteral("请求缓冲已满"));
    }
    const long peak = peakMemoryMb() - before;
    std::printf("16 bombs of 12 MB at once: %ld MB above the resident size, %d refused as over the budget\n", peak, busy);
    if (MemoryIsMeasured) EXPECT_LT(peak, 250) << "taken apart all at once, they would cost more than 500 MB";
    EXPECT_GT(busy, 0);

    // From four addresses together they stay within the whole server's budget
    // (what stays after them is shown).
    std::vector<Wire> spread;
    for (int i = 0; i < 64; ++i) spread.emplace_back(serverPort(), 31 + i % 4);
    resetPeakMemory();
    for (Wire& w : spread) w.send(bomb);
    int spreadBusy = 0;
    for (Wire& w : spread) spreadBusy += w.read().text.contains(QStringLiteral("请求缓冲已满"));
    const long spreadPeak = peakMemoryMb() - before;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long after = residentMemoryMb() - before;
    std::printf("64 bombs from 4 addresses: %ld MB above the resident size at the peak, %ld MB after, %d refused\n", spreadPeak,
                after, spreadBusy);
    EXPECT_GT(spreadBusy, 0);
    if (MemoryIsMeasured) EXPECT_LT(spreadPeak, 300) << "the server-wide budget holds for many addresses";
}

// Item: an account set of a newer program is refused and nothing is written to
// it; an empty file refused as no account set stays empty.
TEST_P(ServerLimitsTest, AnAccountSetOfANewerProgramIsRefusedUntouched)
{
    const int newer = schema::AccountSetSchemaVersion + 1;
    direct(QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES (%1, '2030-01-01')").arg(newer));
    const int versions = scalar(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion")).toInt();
    const int logged = scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt();
    startServer(serverConfig()); // one that has not opened the account set yet
    Wire w = wire();
    const QString key = keyOf(newProcess());
    const QString expected = QStringLiteral("账套“%1”的数据库版本（%2）比本程序新，请升级程序。").arg(m_accountSet).arg(newer);
    EXPECT_EQ(w.ask(QStringLiteral("Conn.Open"), withKey(key)).text, expected);
    EXPECT_EQ(logInOn(w, key, OperatorLoginId, QStringLiteral("wrong")), expected);
    EXPECT_EQ(logInOn(w, key, OperatorLoginId, seededPassword(OperatorLoginId)), expected);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion")).toInt(), versions);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt(), logged);

    if (isPg()) return;
    const QDir folder(serverConfig().dataFolder);
    const QString empty = folder.filePath(QStringLiteral("EMPTYSET.db"));
    QFile(empty).open(QIODevice::WriteOnly);
    const Answer a = w.ask(QStringLiteral("Conn.Open"),
                           {toGbk(keyOf(newProcess())), QByteArray("Provider=SQLOLEDB.1;Initial Catalog=EMPTYSET")});
    EXPECT_EQ(a.text, QStringLiteral("账套数据库“EMPTYSET”不存在。"));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(empty + QStringLiteral("-wal")));
    QFile::remove(empty);
}

// Item: on SQLite one request's writes hold the account set's write lock for
// a bounded time, well below the others' wait: a long statement inside a batch
// is cancelled, and another user's save meanwhile succeeds. A waiter that
// does run out of time is told which account set is busy. A long report,
// which takes no write lock, costs writers little (measured, printed).
TEST_P(ServerLimitsTest, ALongWriteBatchDoesNotMakeOthersSavesFail)
{
    suite->executeScript(QStringLiteral("CREATE TABLE TLongR (N INTEGER NOT NULL); CREATE TABLE TLongW (N INTEGER NOT NULL);"
                                        "CREATE TABLE TOtherSave (N INTEGER NOT NULL)"));
    {
        db::Transaction tx(*suite);
        for (int i = 0; i < 200; ++i) direct(QStringLiteral("INSERT INTO TLongR (N) VALUES (%1)").arg(i));
        tx.commit();
    }
    // Far more rows than any machine writes within the limits below: the batch
    // is always cut by them, never done before the other save waits for it.
    const QString longInsert =
        QStringLiteral("INSERT INTO TLongW (N) SELECT a.N FROM TLongR a CROSS JOIN TLongR b CROSS JOIN TLongR c CROSS JOIN TLongR d");
    const auto run = [&](dataserver::ServerLimits limits) {
        dataserver::DataServerConfig config = serverConfig();
        config.limits.statementTimeoutMs = limits.statementTimeoutMs;
        config.limits.lockWaitSeconds = limits.lockWaitSeconds;
        config.limits.writeHoldMs = limits.writeHoldMs;
        startServer(config);
        Wire a = wire(2), b = wire(3);
        const QString keyA = loggedInKey(a, SuperUserLoginId), keyB = loggedInKey(b, SuperUserLoginId);
        Answer longBatch;
        std::thread batch([&] {
            longBatch = a.ask(QStringLiteral("BatchDataSet.UpData"),
                              withKey(keyA, {QByteArray("1"), QByteArray("0"), toGbk(longInsert), QByteArray()}));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto began = std::chrono::steady_clock::now();
        const Answer save = execute(b, keyB, QStringLiteral("INSERT INTO TOtherSave (N) VALUES (1)"));
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
        batch.join();
        return std::tuple{longBatch, save, waited};
    };

    dataserver::ServerLimits bounded;
    bounded.statementTimeoutMs = 4000;
    bounded.lockWaitSeconds = 2;
    bounded.writeHoldMs = 800;
    const auto [longBatch, save, waited] = run(bounded);
    EXPECT_EQ(save.command, u"RETURN") << save.text.toStdString();
    std::printf("a save beside a long write batch waited %lld ms\n", (long long)waited);
    if (!isPg()) {
        EXPECT_TRUE(longBatch.text.contains(QStringLiteral("超过了0.8秒的上限"))) << longBatch.text.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TLongW")).toInt(), 0) << "the batch is undone";

        // Without the bound, the waiter's message says which account set is busy.
        dataserver::ServerLimits unbounded = bounded;
        unbounded.writeHoldMs = 0;
        unbounded.lockWaitSeconds = 1;
        unbounded.statementTimeoutMs = 2500;
        const auto [_, failed, __] = run(unbounded);
        EXPECT_TRUE(failed.text.contains(QStringLiteral("账套“%1”：数据库正忙").arg(m_accountSet))) << failed.text.toStdString();

        // A long report beside ten saves, and ten saves alone.
        startServer(serverConfig());
        Wire r = wire(4), w = wire(5);
        const QString keyR = loggedInKey(r, SuperUserLoginId), keyW = loggedInKey(w, SuperUserLoginId);
        const auto tenSaves = [&] {
            long long slowest = 0, total = 0;
            for (int i = 0; i < 10; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                EXPECT_EQ(execute(w, keyW, QStringLiteral("INSERT INTO TOtherSave (N) VALUES (%1)").arg(i)).command, u"RETURN");
                const long long us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
                slowest = std::max(slowest, us);
                total += us;
            }
            return std::pair{total / 10000.0, slowest / 1000.0};
        };
        const auto alone = tenSaves();
        std::thread report([&] {
            try {
                open(r, keyR, QStringLiteral("SELECT COUNT(*) AS N FROM TLongR a CROSS JOIN TLongR b CROSS JOIN TLongR c CROSS JOIN TLongR d"));
            } catch (const Exception&) {
                // ended by the server's stop
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto beside = tenSaves();
        std::printf("ten saves alone: %.2f ms on average, %.2f ms the slowest; beside a long report: %.2f ms, %.2f ms\n",
                    alone.first, alone.second, beside.first, beside.second);
        server().stop(); // cancels the report
        report.join();
    }
}

// Item: answers are bounded while they are made, a single value and the
// number of values a client sends are capped, and the user reads why in
// Chinese, never a driver's English text.
TEST_P(ServerLimitsTest, AnswersAndValuesAreBoundedWhereTheyAreMade)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxAnswerBytes = 16 * 1024 * 1024;
    config.limits.maxValueBytes = 4 * 1024 * 1024;
    config.limits.maxParameterBytes = 1024 * 1024;
    startServer(config);
    Wire w = wire(2);
    const QString key = loggedInKey(w);
    QStringList messages;

    const long before = residentMemoryMb();
    resetPeakMemory();
    const Answer big = open(w, key, QStringLiteral("SELECT REPLICATE('x', 60000000) AS X"));
    const long peak = peakMemoryMb() - before;
    std::printf("a 60 MB value asked for: %ld MB above the resident size\n", peak);
    EXPECT_NE(big.command, u"RETURN");
    EXPECT_TRUE(big.text.contains(QStringLiteral("一个值超过了4 MB的上限"))) << big.text.toStdString();
    if (MemoryIsMeasured) EXPECT_LT(peak, 170) << "made whole and copied, it would cost several times its size";
    messages << big.text;

    // Many small rows past the limit: refused while they arrive, not once the
    // database has handed all of them over (about 200 MB here).
    const QString ten = QStringLiteral("(SELECT 1 AS N UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 "
                                       "UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10)");
    QString rows = QStringLiteral("SELECT REPLICATE('y', 2000) AS Y FROM %1 a").arg(ten);
    for (const char* alias : {"b", "c", "d", "e"}) rows += QStringLiteral(" CROSS JOIN %1 %2").arg(ten, QLatin1String(alias));
    const long beforeRows = residentMemoryMb();
    resetPeakMemory();
    const Answer manyRows = open(w, key, rows);
    const long rowsPeak = peakMemoryMb() - beforeRows;
    std::printf("100,000 rows of 2,000 bytes asked for: %ld MB above the resident size\n", rowsPeak);
    EXPECT_NE(manyRows.command, u"RETURN");
    EXPECT_TRUE(manyRows.text.contains(QStringLiteral("查询结果超过了16 MB的上限"))) << manyRows.text.toStdString();
    if (MemoryIsMeasured) EXPECT_LT(rowsPeak, 120) << "the rows were taken whole before they were counted";
    messages << manyRows.text;

    TParameters large;
    large.CreateParameter(QStringLiteral("P1"), ftString, pdInput, 0, Variant(QString(1536 * 1024, u'a')));
    const Answer one = open(w, key, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060 WHERE Operation LIKE :P1"), large);
    EXPECT_TRUE(one.text.contains(QStringLiteral("参数“P1”的值过大（1.5 MB）"))) << one.text.toStdString() << ": the size it travels in";
    messages << one.text;

    TParameters many;
    QStringList marks;
    for (int i = 0; i < 70000; ++i) {
        many.CreateParameter(QStringLiteral("P%1").arg(i), ftInteger, pdInput, 0, Variant(i));
        marks << QStringLiteral("?");
    }
    const Answer count = open(w, key, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060 WHERE LoginID IN (%1)").arg(marks.join(u',')), many);
    EXPECT_TRUE(count.text.contains(QStringLiteral("参数过多（70000个）"))) << count.text.left(200).toStdString();
    messages << count.text;

    for (QString m : messages) {
        m.remove(m_accountSet).remove(QStringLiteral("P1"));
        EXPECT_FALSE(m.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")))) << m.toStdString();
    }
    EXPECT_EQ(open(w, key, QStringLiteral("SELECT COUNT(*) AS N FROM TAS060")).command, u"RETURN") << "the session goes on";
}

// Item: failed logins are counted before the password is checked, by
// address and operator: guesses sent at once meet the count, guesses from
// elsewhere do not lock the super user out, and a guesser who waits as he
// is told still reaches the address's lock.
TEST_P(ServerLimitsTest, LoginFailuresAreCountedBeforeThePasswordCheckPerAddressAndOperator)
{
    set("LoginPeerFailuresBeforeDelay", 1000);
    set("LoginPeerFailuresBeforeLock", 1000);
    dataserver::DataServerConfig config = serverConfig();
    config.limits.maxPreLoginConnectionsPerPeer = 64;
    config.limits.maxPreLoginSessionsPerPeer = 64;
    startServer(config);
    std::atomic<int> evaluated{0}, held{0};
    {
        std::vector<Wire> wires;
        for (int i = 0; i < 60; ++i) wires.emplace_back(serverPort(), 40);
        std::vector<std::thread> guesses;
        for (Wire& w : wires)
            guesses.emplace_back([&, wp = &w] {
                const QString r = logInOn(*wp, keyOf(newProcess()), OperatorLoginId, QStringLiteral("guess"));
                if (r == u"2") ++evaluated;
                else if (r.contains(QStringLiteral("过于频繁"))) ++held;
            });
        for (std::thread& t : guesses) t.join();
    }
    EXPECT_LE(evaluated, 3) << "from the third failure the next waits; guesses in flight count";
    EXPECT_EQ(evaluated + held, 60);

    // Ten guesses from one address lock the super user out from there only.
    set("LoginDelayMs", 0);
    Wire guesser = wire(41);
    const QString guesserKey = keyOf(newProcess());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(logInOn(guesser, guesserKey, SuperUserLoginId, QStringLiteral("guess%1").arg(i)), u"2");
    EXPECT_TRUE(logInOn(guesser, guesserKey, SuperUserLoginId, seededPassword(SuperUserLoginId)).contains(QStringLiteral("已被锁定")));
    Wire admin = wire(42);
    EXPECT_EQ(logInOn(admin, keyOf(newProcess()), SuperUserLoginId, seededPassword(SuperUserLoginId)), u"0");

    // A patient guesser, trying LoginIDs in turn and waiting as told, is locked out.
    set("LoginPeerFailuresBeforeDelay", 3);
    set("LoginPeerDelayMs", 300);
    set("LoginPeerFailuresBeforeLock", 6);
    set("LoginPeerLockSeconds", 2);
    Wire patient = wire(43);
    const QString patientKey = keyOf(newProcess());
    bool locked = false;
    for (int round = 0; round < 12 && !locked; ++round) {
        const QString r = logInOn(patient, patientKey, 900 + round, QStringLiteral("guess"));
        const auto wait = QRegularExpression(QStringLiteral("请(\\d+)秒后再试")).match(r);
        if (wait.hasMatch()) std::this_thread::sleep_for(std::chrono::seconds(wait.captured(1).toInt()));
        locked = r.contains(QStringLiteral("该地址已被锁定"));
    }
    EXPECT_TRUE(locked);
}

// Item: a departed client's login ends a short, settable time after its
// process's last connection closed; whoever presents its GUID later is not
// logged in. Back within that time, the client is still logged in.
// Item: guesses spread over many addresses are slowed for the operator they
// name, from every address together, with a delay and never a lock: the
// right password gets in once the wait it is told is over.
TEST_P(ServerLimitsTest, GuessesFromManyAddressesAreSlowedPerOperatorWithoutLockingHimOut)
{
    set("LoginDelayMs", 0);
    set("LoginAccountFailuresBeforeDelay", 5);
    set("LoginAccountDelayMs", 1000);
    startServer(serverConfig());
    std::atomic<int> evaluated{0}, held{0};
    {
        std::vector<Wire> wires;
        for (int host = 100; host < 130; ++host) wires.emplace_back(serverPort(), host);
        std::vector<std::thread> guesses;
        for (Wire& w : wires)
            guesses.emplace_back([&, wp = &w] {
                const QString r = logInOn(*wp, keyOf(newProcess()), SuperUserLoginId, QStringLiteral("guess"));
                if (r == u"2") ++evaluated;
                else if (r.contains(QStringLiteral("过于频繁"))) ++held;
            });
        for (std::thread& t : guesses) t.join();
    }
    EXPECT_EQ(evaluated, 5) << "thirty addresses guessing at once have five guesses judged";
    EXPECT_EQ(evaluated + held, 30);
    // The right password from yet another address waits as told, then gets in.
    Wire admin = wire(131);
    const QString key = keyOf(newProcess());
    const QString first = logInOn(admin, key, SuperUserLoginId, seededPassword(SuperUserLoginId));
    const auto wait = QRegularExpression(QStringLiteral("请(\\d+)秒后再试")).match(first);
    ASSERT_TRUE(wait.hasMatch()) << first.toStdString();
    std::this_thread::sleep_for(std::chrono::seconds(wait.captured(1).toInt()));
    EXPECT_EQ(logInOn(admin, key, SuperUserLoginId, seededPassword(SuperUserLoginId)), u"0");
}

TEST_P(ServerLimitsTest, ALoginEndsSoonAfterItsProcessesLastConnection)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.loginAfterLastConnectionMs = 600;
    startServer(config);
    const QString process = newProcess();
    const QString read = QStringLiteral("SELECT COUNT(*) AS N FROM TAS060");
    {
        Wire w = wire();
        ASSERT_EQ(logInOn(w, keyOf(process, 1), OperatorLoginId, seededPassword(OperatorLoginId)), u"0");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    {
        Wire back = wire();
        EXPECT_EQ(open(back, keyOf(process, 2), read).command, u"RETURN") << "back within the time";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    Wire late = wire();
    EXPECT_EQ(open(late, keyOf(process, 3), read).text, procedures::notLoggedInMessage());
}

// Item: the process's GUID is no bearer token. Requests carrying it from
// another address neither use the login nor keep it alive after the
// process's own last connection.
TEST_P(ServerLimitsTest, ALoginHoldsOnlyForTheAddressItWasMadeFrom)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.loginAfterLastConnectionMs = 600;
    startServer(config);
    const QString process = newProcess();
    const QString read = QStringLiteral("SELECT COUNT(*) AS N FROM TAS060");
    Wire other = wire(70);
    {
        Wire own = wire(1);
        ASSERT_EQ(logInOn(own, keyOf(process, 1), OperatorLoginId, seededPassword(OperatorLoginId)), u"0");
        EXPECT_EQ(open(own, keyOf(process, 1), read).command, u"RETURN");
        for (int k : {1, 2}) {
            const Answer a = open(other, keyOf(process, k), read);
            EXPECT_NE(a.command, u"RETURN");
            EXPECT_TRUE(a.text.contains(u"另一地址登录")) << a.text.toStdString();
        }
        EXPECT_EQ(open(own, keyOf(process, 2), read).command, u"RETURN") << "the process's own address keeps its login";
    }
    // The other address keeps asking; the login still ends after the process's last connection.
    for (int i = 0; i < 8; ++i) {
        open(other, keyOf(process, 3), read);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    Wire late = wire(1);
    EXPECT_EQ(open(late, keyOf(process, 4), read).text, procedures::notLoggedInMessage());
}

ORVIA_BOTH_BACKENDS(ServerLimitsTest);

// The pool's limited lane: its borrowers hold at most their share and wait
// less; everyone else still finds the whole pool.
TEST(ConnectionPoolLane, BorrowersOfTheLaneHoldAtMostTheirShare)
{
    QTemporaryDir dir;
    db::ConnectionSettings file;
    file.file = dir.filePath(QStringLiteral("lane.db"));
    const auto open = [&] { return db::Connection::open(file); };
    auto pool = std::make_shared<dataserver::ConnectionPool>(4, std::chrono::minutes(1), std::chrono::seconds(5),
                                                             dataserver::PoolLane{2, std::chrono::milliseconds(100)});
    auto first = pool->borrow(open, true);
    auto second = pool->borrow(open, true);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_THROW(pool->borrow(open, true), EDatabaseError);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2)) << "the lane's own wait";
    // The lane holds its connections beside the pool's: the others still find all four.
    std::vector<dataserver::ConnectionPool::Lease> others;
    for (int i = 0; i < 4; ++i) others.push_back(pool->borrow(open));
    EXPECT_TRUE(std::all_of(others.begin(), others.end(), [](const auto& l) { return bool(l); }));
    EXPECT_EQ(pool->openCount(), 6);
    // One of the lane's given back makes room in it again.
    first = {};
    EXPECT_TRUE(pool->borrow(open, true));
}

} // namespace
