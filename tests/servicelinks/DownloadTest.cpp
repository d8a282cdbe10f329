// The download client against the download and storage stand-ins on loopback.
#include "framework/data/servicelinks/Download.h"
#include "platform/net/ServiceThread.h"
#include "protocol/Md5.h"
#include "services/download/DownloadService.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Records what a progress window would show.
class RecordingWindow : public DownloadProgress {
public:
    std::vector<int> fileSteps;
    std::vector<int> totalSteps;
    QStringList hints;
    QString timeText;
    int fileCount = 0;
    int cancelAfterSteps = -1; // sets the cancel flag once this many file steps were shown

    void SetFileCount(int count) override { fileCount = count; }
    void SetFileProgress(int p) override
    {
        fileSteps.push_back(p);
        m_progress = p;
    }
    void SetTotalProgress(int p) override { totalSteps.push_back(p); }
    void SetHint(const QString& text) override { hints.append(text); }
    void SetTimeText(const QString& text) override { timeText = text; }
    bool cancelled() const override { return cancelAfterSteps >= 0 && int(fileSteps.size()) >= cancelAfterSteps; }
    int fileProgress() const override { return m_progress; }

private:
    int m_progress = 0;
};

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(42);
    for (auto& b : bytes) b = char(gen.bounded(256));
    return bytes;
}

class DownloadTest : public ::testing::Test {
protected:
    DownloadCatalogue catalogue;
    ServiceThread storage{[this] { return std::make_unique<DownloadServer>(catalogue, true); }};
    ServiceThread download{[this] { return std::make_unique<DownloadServer>(catalogue, false); }};
    QTemporaryDir dir;

    void SetUp() override { catalogue.setStorage(QStringLiteral("127.0.0.1"), storage.port()); }

    std::unique_ptr<TDownload> client()
    {
        auto d = std::make_unique<TDownload>(QStringLiteral("127.0.0.1"));
        d->port = download.port();
        return d;
    }
    QString target(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(DownloadTest, OneMebibyteFileReportsProgressAndIsWritten)
{
    const QByteArray bytes = randomBytes(1024 * 1024);
    catalogue.add({QStringLiteral("R1"), 3, QStringLiteral("help.so"), QStringLiteral("帮助"), QString(), bytes, false, QString()});
    RecordingWindow window;
    auto d = client();
    d->DownloadFiles(QStringLiteral("A1"), QString(), &window, QStringLiteral("下载"),
                    {{QStringLiteral("R1"), QStringLiteral("help.so"), QStringLiteral("帮助"), target(QStringLiteral("help.so"))}});

    QFile file(target(QStringLiteral("help.so")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(window.fileCount, 1);
    EXPECT_EQ(window.hints.last(), QStringLiteral("正在下载帮助"));
    EXPECT_TRUE(window.timeText.startsWith(QStringLiteral("用时：")));
    // 0, 5, 0, 10, 15, rising steps towards 90 during the transfer, 85, 90, 100.
    const std::vector<int>& s = window.fileSteps;
    ASSERT_GE(s.size(), 10u);
    EXPECT_EQ((std::vector<int>(s.begin(), s.begin() + 5)), (std::vector<int>{0, 5, 0, 10, 15}));
    EXPECT_EQ((std::vector<int>(s.end() - 3, s.end())), (std::vector<int>{85, 90, 100}));
    const std::vector<int> transfer(s.begin() + 5, s.end() - 3);
    EXPECT_GE(transfer.size(), 16u) << "one step per 64 KiB block";
    EXPECT_TRUE(std::is_sorted(transfer.begin(), transfer.end()));
    EXPECT_GE(transfer.front(), 15);
    EXPECT_LE(transfer.back(), 90);
    EXPECT_EQ(window.totalSteps.back(), 100);
    ASSERT_EQ(catalogue.effects().size(), 1);
    EXPECT_TRUE(catalogue.effects()[0].startsWith(u"A1||R1|CS1|"));
    EXPECT_TRUE(catalogue.effects()[0].endsWith(u"|1"));
}

TEST_F(DownloadTest, WrongChecksumIsRefusedAndNothingIsWritten)
{
    catalogue.add({QStringLiteral("R2"), 1, QStringLiteral("tool.so"), QString(), QString(), randomBytes(4096), false,
                   QString::fromLatin1(md5Hex("something else"))});
    auto d = client();
    try {
        d->DownloadFiles(QStringLiteral("A1"), QString(), nullptr, QStringLiteral("下载"),
                        {{QStringLiteral("R2"), QStringLiteral("tool.so"), QString(), target(QStringLiteral("tool.so"))}});
        ADD_FAILURE() << "a file with a wrong checksum was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("下载文件校验不通过！"));
    }
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("tool.so"))));
    ASSERT_EQ(catalogue.effects().size(), 1);
    EXPECT_TRUE(catalogue.effects()[0].endsWith(u"|2"));
}

TEST_F(DownloadTest, RefusalsAndEdgeCases)
{
    catalogue.add({QStringLiteral("SMALL"), 1, QStringLiteral("small.txt"), QString(), QString(), QByteArray(80, 'x'), false, QString()});
    catalogue.add({QStringLiteral("EMPTY"), 1, QStringLiteral("empty.txt"), QString(), QString(), QByteArray(), false, QString()});
    catalogue.add({QStringLiteral("GONE"), 1, QStringLiteral("gone.txt"), QString(), QString(), QByteArray(), true, QString()});

    // An answer of at most 100 bytes after its length (an 80-byte file) shows no
    // progress steps during the transfer.
    RecordingWindow window;
    auto d = client();
    d->DownloadFiles(QStringLiteral("A2"), QString(), &window, QStringLiteral("下载"),
                    {{QStringLiteral("SMALL"), QString(), QString(), target(QStringLiteral("small.txt"))}});
    EXPECT_EQ(window.fileSteps, (std::vector<int>{0, 5, 0, 10, 15, 85, 90, 100}));
    EXPECT_EQ(window.hints.last(), QStringLiteral("正在下载small.txt"));

    // An empty file is reported "2" and written empty.
    d->DownloadFiles(QStringLiteral("A2"), QString(), nullptr, QStringLiteral("下载"),
                    {{QStringLiteral("EMPTY"), QString(), QString(), target(QStringLiteral("empty.txt"))}});
    EXPECT_TRUE(catalogue.effects().last().endsWith(u"|2"));
    EXPECT_EQ(QFileInfo(target(QStringLiteral("empty.txt"))).size(), 0);

    struct Case {
        QString source, kind, message;
    } cases[] = {
        {QStringLiteral("NONE"), QStringLiteral("A1"), QStringLiteral("下载资源失败！")},
        {QStringLiteral("GONE"), QStringLiteral("A1"), QStringLiteral("下载文件不存在！")},
    };
    for (const Case& c : cases) {
        QString got;
        try {
            d->DownloadFiles(c.kind, QString(), nullptr, QStringLiteral("下载"), {{c.source, QString(), QString(), target(c.source)}});
        } catch (const Exception& e) {
            got = e.message();
        }
        EXPECT_EQ(got, c.message) << c.source.toStdString();
    }
    try {
        d->GetSourceList(QStringLiteral("B9"), QString(), QString());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("验证码验证不通过！"));
    }
    const DataPacket list = d->GetSourceList(QStringLiteral("A1"), QString(), QString());
    EXPECT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.value(0, QStringLiteral("ResourceName")), QStringLiteral("small.txt"));
    d->Disconnect();

    // No service on the port: both tries fail.
    TDownload nobody(QStringLiteral("127.0.0.1"));
    nobody.port = 1;
    nobody.connectTimeoutMs = 500;
    try {
        nobody.Connect();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("连接Varnel软件下载服务端失败"));
    }
}

TEST_F(DownloadTest, CancelDuringTransferWritesNothing)
{
    catalogue.add({QStringLiteral("BIG"), 1, QStringLiteral("big.bin"), QString(), QString(), randomBytes(512 * 1024), false, QString()});
    RecordingWindow window;
    window.cancelAfterSteps = 7; // a couple of blocks into the transfer
    auto d = client();
    d->DownloadFiles(QStringLiteral("A1"), QString(), &window, QStringLiteral("下载"),
                    {{QStringLiteral("BIG"), QString(), QString(), target(QStringLiteral("big.bin"))}});
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("big.bin"))));
    EXPECT_TRUE(catalogue.effects().isEmpty());
}

TEST_F(DownloadTest, OverlongAnnouncedLengthIsRefused)
{
    // A storage peer announcing more than the bound is not read.
    catalogue.add({QStringLiteral("HUGE"), 1, QStringLiteral("huge.bin"), QString(), QString(), randomBytes(300 * 1024), false, QString()});
    Settings::instance().setValue(DownloadSettingsKey, u"MaxFileSize", 100 * 1024);
    auto d = client();
    EXPECT_THROW(d->DownloadFiles(QStringLiteral("A1"), QString(), nullptr, QStringLiteral("下载"),
                                 {{QStringLiteral("HUGE"), QString(), QString(), target(QStringLiteral("huge.bin"))}}),
                 EFormatError);
    Settings::instance().remove(DownloadSettingsKey, u"MaxFileSize");
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("huge.bin"))));
}
