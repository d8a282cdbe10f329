/*
 * Pins down the fixed layout of a service request and how the client behaves when no service
 * answers. Records are encoded, read back byte by byte at their offsets and decoded again,
 * including texts too long for their field and damaged lengths. The remaining tests call the
 * client and the console functions without any server, so they check only answers made on the
 * client's side.
 */
#include "app/console/ConsoleInterface.h"
#include "app/console/TTCPClientConnect.h"
#include "platform/net/BlockingSocket.h"
#include "platform/core/Gbk.h"
#include "services/localservice/ServiceRecord.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

namespace orvia::testing {
namespace {

using service::ServiceRecord;

// A field is one length byte followed by its GBK text. The cast keeps a length above 127 from
// turning negative.
QString textAt(const QByteArray& record, int offset)
{
    return fromGbk(QByteArrayView(record).sliced(offset + 1, uchar(record[offset])));
}

TEST(ServiceRecord, FieldsLieAtTheirOffsetsAndLongTextsAreCutToWholeCharacters)
{
    ServiceRecord r;
    r.command = QStringLiteral("CLIENTBACKUPSUITE");
    r.parameter1 = QString(120, u'A');           // 120 bytes: cut to 100
    r.clientAddress = QStringLiteral("192.168.1.10");
    r.parameter2 = QString(60, QChar(0x8D26));   // "账" ×60, 120 GBK bytes: 50 whole characters
    r.parameter3 = QStringLiteral("4");
    r.parameter4 = QString(99, u'x') + QChar(0x5957); // 99 + 2 bytes: the last character does not fit
    // 2^32 + 5, so that both halves of the length are non-zero and a lost or swapped half shows.
    r.dataLength = 0x1'0000'0005LL;
    const QByteArray bytes = r.encode();
    ASSERT_EQ(bytes.size(), ServiceRecord::Size);

    // Each text field takes 101 bytes, the length byte and up to 100 of text, which gives the
    // offsets 0, 101, 202, 303, 404 and 505.
    EXPECT_EQ(textAt(bytes, 0), u"CLIENTBACKUPSUITE");
    EXPECT_EQ(textAt(bytes, 101), QString(100, u'A'));
    EXPECT_EQ(textAt(bytes, 202), u"192.168.1.10");
    EXPECT_EQ(textAt(bytes, 303), QString(50, QChar(0x8D26)));
    EXPECT_EQ(textAt(bytes, 404), u"4");
    EXPECT_EQ(textAt(bytes, 505), QString(99, u'x'));
    // Low 32 bits at 608, high 32 bits at 612, little-endian.
    EXPECT_EQ(uchar(bytes[608]), 5);
    EXPECT_EQ(uchar(bytes[612]), 1);

    // What was cut on encoding stays cut: 60 characters went in, 50 come back.
    const ServiceRecord back = ServiceRecord::decode(bytes);
    EXPECT_EQ(back.command, r.command);
    EXPECT_EQ(back.parameter2, QString(50, QChar(0x8D26)));
    EXPECT_EQ(back.dataLength, r.dataLength);
    EXPECT_EQ(service::serviceCommandOf(bytes), u"CLIENTBACKUPSUITE");
}

TEST(ServiceRecord, ShortOrOverlongInputIsReadSafely)
{
    // The high half of the length ends at byte 615, counted from 0, so 615 bytes are one too few.
    EXPECT_THROW(ServiceRecord::decode(QByteArray(615, '\0')), EFormatError);
    EXPECT_TRUE(service::serviceCommandOf(QByteArray("GETSERVERNAME")).isEmpty());
    // The fill makes the bytes after the first field's text 'Z' as well, so reading past 100 would
    // give a longer command rather than pass unnoticed.
    QByteArray bytes(ServiceRecord::Size, 'Z');
    bytes[0] = char(255); // a length above 100 reads 100 bytes
    EXPECT_EQ(ServiceRecord::decode(bytes).command, QString(100, u'Z'));
}

TEST(ServiceClient, DirectRequestWithNobodyListeningAnswersEmpty)
{
    // A port that was free a moment ago.
    const int port = freeLoopbackPort();
    TTCPClientConnect client;
    client.SetHost(QStringLiteral("127.0.0.1"));
    client.SetPort(port);
    EXPECT_TRUE(client.GetServerName().isEmpty());
    QByteArray stream = ServiceRecord{}.encode();
    // Starts non-empty, so the check below proves that the failed request cleared it.
    QString result = QStringLiteral("x");
    client.SendStream(stream, true, result);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_FALSE(client.Connect(QStringLiteral("127.0.0.1"), port, 500));
}

TEST(ConsoleInterface, WildcardsAndUpdateAnswers)
{
    // Letter case is ignored, '*' also matches nothing, and '?' needs exactly one character, hence
    // "a?c" fails on "ac".
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } wildcards[] = {{"a*c", "ABXC", true}, {"a?c", "ac", false}, {"*", "", true}, {"a?c*", "abcdef", true}, {"*x", "abc", false}};
    for (const auto& w : wildcards)
        EXPECT_EQ(MatchesWildcard(QString::fromUtf8(w.pattern), QString::fromUtf8(w.text)), w.matches) << w.pattern << " " << w.text;

    // The answer arrives as GBK bytes, so each text is converted first. An empty answer counts as
    // success; the server's own error texts are turned into messages for the user.
    const struct {
        const char* answer;
        const char* message;
    } answers[] = {
        {"###1###", "无法创建管道！"},
        {"", "OK"},
        {"消息 208，级别 16，状态 1，服务器 DB01，行 3", "数据库升级失败，请将错误日志\"Update.log\"反馈给开发商。"},
        {"用户 'sa' 登录失败。", "数据库登陆失败，请确认密码是否正确。"},
        {"无法打开登录“x”中请求的数据库。", "无法打开数据库，请确认数据库名是否正确。"},
    };
    for (const auto& a : answers) {
        QString message;
        TranslateUpdateAnswer(toGbk(QString::fromUtf8(a.answer)), message);
        EXPECT_EQ(message, QString::fromUtf8(a.message)) << a.answer;
    }
}

TEST(ConsoleInterface, NothingIsSentWhileTheServiceIsNotReady)
{
    // Set here because the flag is global and another test may have left it on.
    ServiceProgramReady = false;
    // The old entry shows that the list is emptied even though no request is sent.
    QStringList list{QStringLiteral("old")};
    GetSuiteNameList(list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(SendConsoleCommand(QStringLiteral("GETSUITENMLIST")), u"0");
    QString state;
    ClientDatabaseState(state);
    EXPECT_EQ(state, u"Varnel软件服务端服务已停用");
    EXPECT_FALSE(IfUsedSuit(QStringLiteral("ACC")));
}

} // namespace
} // namespace orvia::testing
