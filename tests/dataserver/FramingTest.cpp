// What reaches the server that a client of ours would never send: it costs
// the server one closed connection, never a crash, a hang or unbounded memory.
#include "tests/support/ServerFixture.h"
#include "protocol/PackSeal.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/FloatFormat.h"
#include "services/dataserver/RequestFrame.h"
#include "platform/core/BusinessClock.h"

#include <chrono>
#include <thread>

using namespace orvia;
using namespace orvia::testing;
using dataserver::ERequestError;
using dataserver::parseRequest;

namespace {

QByteArray sealed(const QString& command, std::vector<QByteArray> parts)
{
    std::vector<QByteArrayView> views(parts.begin(), parts.end());
    return SealDataPack(BuildDataPack(command, views));
}

TEST(RequestParse, RefusesCommandsWithoutTheirParts)
{
    struct Case {
        const char* command;
        int parts;
        bool accepted;
    } cases[] = {
        {"Conn.Open", 2, true},
        {"Conn.Open", 1, false},
        {"DataSet.Open", 3, true},
        {"DataSet.Open", 2, false},
        {"Store.Excute", 3, false},
        {"BatchDataSet.UpData", 2, true},
        {"BatchDataSet.UpData", 6, true},
        {"BatchDataSet.UpData", 5, false},
        {"BatchDataSet.Open", 7, false},
        {"TransmitDataPack", 3, false},
        {"GetDataServerName", 0, true},
        {"DROP.Everything", 2, false},
    };
    for (const Case& c : cases) {
        std::vector<QByteArray> parts(size_t(c.parts), QByteArray("x"));
        const QByteArray request = sealed(QString::fromLatin1(c.command), parts);
        if (c.accepted)
            EXPECT_NO_THROW(parseRequest(request)) << c.command << " " << c.parts;
        else
            EXPECT_THROW(parseRequest(request), ERequestError) << c.command << " " << c.parts;
    }
}

class FramingTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dataserver::DataServerConfig config = serverConfig();
        config.limits.readTimeoutMs = 300;
        config.limits.requestDeadlineMs = 1500;
        config.limits.maxRequestBytes = 1024 * 1024;
        startServer(config);
        ASSERT_TRUE(ConnectDataServer(serverText()));
    }

    BlockingSocket raw() { return BlockingSocket::connectTo(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()}, 2000); }

    // True when the server closes the connection (after at most one answer) within `ms`.
    static bool closedWithin(BlockingSocket& s, int ms)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        char buf[4096];
        try {
            while (std::chrono::steady_clock::now() < until)
                if (s.readSome(buf, sizeof buf, ms) == 0) return true;
        } catch (const ESocketTimeout&) {
            return false;
        } catch (const ESocketError&) {
            return true;
        }
        return false;
    }

    void expectServerStillServes() { EXPECT_EQ(GetDataServerName(), QStringLiteral("(LOCAL)")); }
};

TEST_P(FramingTest, BrokenFramesCloseOnlyTheirConnection)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray huge = MakePackHeader(0x7FFFFFF0u);
    QByteArray unaligned = MakePackHeader(7 + 100) + QByteArray(100, 'a');
    QByteArray wrongBits = MakePackHeader(7 + 160);
    wrongBits[6] = char(wrongBits[6] + 1);
    const Case cases[] = {
        {"foreign header", QByteArray("GET / HTTP/1.1\r\n\r\n")},
        {"length past every limit", huge},
        {"length not in cipher blocks", unaligned},
        {"bit count that does not match", wrongBits + QByteArray(160, 'b')},
        {"time question with other bytes", MakePackHeader(23) + QByteArray("GetDataServerTiX")},
    };
    for (const Case& c : cases) {
        BlockingSocket s = raw();
        s.writeAll(c.bytes, 2000);
        EXPECT_TRUE(closedWithin(s, 10000)) << c.what;
    }
    expectServerStillServes();
}

TEST_P(FramingTest, SlowOrStalledRequestsAreDroppedWhileOthersAreServed)
{
    BlockingSocket stalled = raw();
    stalled.writeAll(MakePackHeader(7 + 1024) + QByteArray(100, 'c'), 2000); // then nothing more
    BlockingSocket trickle = raw();
    trickle.writeAll(MakePackHeader(7 + 4096), 2000);
    // Other clients are served meanwhile.
    expectServerStillServes();
    // A byte every 200 ms never completes the request within its deadline.
    bool closed = false;
    for (int i = 0; i < 20 && !closed; ++i) {
        try {
            trickle.writeAll(QByteArray(1, 'd'), 500);
        } catch (const ESocketError&) {
            closed = true;
        }
        closed = closed || (trickle.waitReadable(200) && closedWithin(trickle, 100));
    }
    EXPECT_TRUE(closed) << "a trickling request held its connection past the deadline";
    EXPECT_TRUE(closedWithin(stalled, 10000));
    expectServerStillServes();
}

TEST_P(FramingTest, SealFailuresAreAnsweredAndTheConnectionGoesOn)
{
    BlockingSocket s = raw();
    // A request enciphered with another key deciphers to bytes that are no
    // compressed form.
    QByteArray request = sealed(QStringLiteral("GetDataServerName"), {});
    for (qsizetype i = PackHeaderSize; i < request.size(); ++i) request[i] = char(request[i] ^ 0x33);
    s.writeAll(request, 2000);
    char head[5];
    s.readExact(head, 5, 2000);
    QByteArray answer(head, 5);
    answer.resize(qsizetype(readLe32(answer, 1)) + 1);
    s.readExact(answer.data() + 5, answer.size() - 5, 2000);
    std::vector<QByteArrayView> parts;
    const TDataPack pack = CreateDataPack(DecompressPack(answer)); // the parts are views into it
    EXPECT_EQ(pack.Unpack(&parts), QStringLiteral("TRANSERORR"));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], QByteArrayView("2"));

    // The same connection still answers the server-time question.
    s.writeAll(MakePackHeader(23) + QByteArray("GetDataServerTim"), 2000);
    char h[PackHeaderSize];
    s.readExact(h, PackHeaderSize, 2000);
    const uint32_t total = CheckPackHeader(QByteArrayView(h, PackHeaderSize));
    ASSERT_GT(total, 7u);
    QByteArray text(qsizetype(total - 7), Qt::Uninitialized);
    s.readExact(text.data(), text.size(), 2000);
    bool ok = false;
    const double serial = parseGeneralFloat(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(serial, BusinessClock::now().serial(), 1.0 / 24 / 60);
}

// An answer read off a raw connection: its command and parts.
QString readAnswer(BlockingSocket& s, std::vector<QByteArray>& parts)
{
    char head[5];
    s.readExact(head, 5, 5000);
    QByteArray answer(head, 5);
    answer.resize(qsizetype(readLe32(answer, 1)) + 1);
    s.readExact(answer.data() + 5, answer.size() - 5, 5000);
    std::vector<QByteArrayView> views;
    const TDataPack message = CreateDataPack(DecompressPack(answer));
    const QString command = message.Unpack(&views);
    parts.clear();
    for (QByteArrayView v : views) parts.push_back(v.toByteArray());
    return command;
}

TEST_P(FramingTest, RequestsThatArriveTogetherOrInPiecesAreEachAnswered)
{
    const QByteArray small = sealed(QStringLiteral("GetDataServerName"), {});
    const QByteArray large = sealed(QStringLiteral("GetDataServerName"), {QByteArray(100 * 1024, 'a')});
    const QByteArray time = MakePackHeader(23) + QByteArray("GetDataServerTim");
    struct Case {
        const char* what;
        QList<QByteArray> requests; // sent as one stream
        qsizetype piece;            // written this many bytes at a time; 0: all in one write
    };
    const Case cases[] = {
        {"three in one write", {small, small, small}, 0},
        {"a time question between two", {small, time, small}, 0},
        {"a large one between small ones", {small, large, small}, 0},
        {"one byte at a time", {small, time, small}, 1},
        {"in pieces that cut across requests", {small, large, small, small}, 997},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockingSocket s = raw();
        const QByteArray stream = c.requests.join();
        const qsizetype piece = c.piece ? c.piece : stream.size();
        for (qsizetype at = 0; at < stream.size(); at += piece) s.writeAll(stream.mid(at, piece), 5000);
        for (const QByteArray& r : c.requests) {
            if (r == time) {
                char h[PackHeaderSize];
                s.readExact(h, PackHeaderSize, 5000);
                QByteArray text(qsizetype(CheckPackHeader(QByteArrayView(h, PackHeaderSize))) - PackHeaderSize, Qt::Uninitialized);
                ASSERT_GT(text.size(), 0);
                s.readExact(text.data(), text.size(), 5000);
                continue;
            }
            std::vector<QByteArray> parts;
            ASSERT_EQ(readAnswer(s, parts), u"RETURN");
            ASSERT_EQ(parts.size(), 1u);
            EXPECT_EQ(parts[0], QByteArray("(LOCAL)"));
        }
        EXPECT_FALSE(s.waitReadable(50)) << "an answer too many";
    }
}

TEST_P(FramingTest, ACompressionBombIsRefusedBeforeItInflatesPastTheRequestLimit)
{
    // 32 MiB of zeros deflate to a few dozen KiB: well under the 1 MiB a request
    // may have on the wire, far over what it may inflate to.
    const QByteArray bomb = sealed(QStringLiteral("GetDataServerName"), {QByteArray(32 * 1024 * 1024, '\0')});
    ASSERT_LT(bomb.size(), 1024 * 1024);
    BlockingSocket s = raw();
    s.writeAll(bomb, 5000);
    std::vector<QByteArray> parts;
    EXPECT_EQ(readAnswer(s, parts), u"TRANSERORR");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], QByteArray("2"));
    // The connection goes on with requests of a sound size.
    s.writeAll(sealed(QStringLiteral("GetDataServerName"), {QByteArray(200 * 1024, '\0')}), 5000);
    EXPECT_EQ(readAnswer(s, parts), u"RETURN");
}

TEST_P(FramingTest, OnePeerHoldsOnlyItsShareOfConnectionsAndBuffers)
{
    dataserver::DataServerConfig config = serverConfig();
    config.limits.readTimeoutMs = 5000;
    config.limits.maxRequestBytes = 1024 * 1024;
    config.limits.maxBufferedBytesPerPeer = 1536 * 1024;
    config.limits.maxConnectionsPerPeer = 3;
    DisconnectDataClients();
    startServer(config);

    // A sender that announces a full-size request and stalls holds most of the peer's share...
    BlockingSocket stalled = raw();
    stalled.writeAll(MakePackHeader(1024 * 1024 - 9), 2000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // ...so the next full-size request from the same address is refused and closed,
    BlockingSocket second = raw();
    second.writeAll(MakePackHeader(1024 * 1024 - 9), 2000);
    EXPECT_TRUE(closedWithin(second, 3000));
    // while one within what is left is served.
    {
        BlockingSocket small = raw();
        small.writeAll(sealed(QStringLiteral("GetDataServerName"), {QByteArray(100 * 1024, 'a')}), 5000);
        std::vector<QByteArray> parts;
        EXPECT_EQ(readAnswer(small, parts), u"RETURN");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the server sees the small one go

    // Three connections at a time from one address; the fourth is closed at once.
    BlockingSocket idle1 = raw();
    BlockingSocket idle2 = raw();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    BlockingSocket fourth = raw();
    EXPECT_TRUE(closedWithin(fourth, 3000));
    // Once one goes, the address is served again.
    stalled.close();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    BlockingSocket again = raw();
    again.writeAll(sealed(QStringLiteral("GetDataServerName"), {}), 2000);
    std::vector<QByteArray> parts;
    EXPECT_EQ(readAnswer(again, parts), u"RETURN");
}

INSTANTIATE_TEST_SUITE_P(SQLite, FramingTest, ::testing::Values(db::Backend::SQLite), db::testing::backendParamName);

} // namespace
