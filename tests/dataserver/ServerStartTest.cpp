// What the data server refuses to start on or to open: a settings file cut
// short or lacking a key the clients share (the program itself, started as a
// process), and a damaged account-set file, refused on first open before
// anything is written to it.
#include "tests/support/ServerFixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::testing;

namespace {

const QByteArray CompleteSettings = "[Transport]\n"
                                    "DataServerKey=KRTUVZQ-PLMHYAJ-CDGNXUB\n"
                                    "ClientIdentifier={7E3A9C41-2B8D-4F60-A51E-C9D27B06F384}\n"
                                    "HeaderMask=0x5A3C96E1\n";

TEST(DataServerProgram, RefusesASettingsFileCutShortNamingTheKey)
{
    struct Case {
        const char* name;
        QByteArray text; // null: no file at all
        QStringList shown;
    };
    const Case cases[] = {
        {"key missing", "[Transport]\nDataServerKey=KRTUVZQ-PLMHYAJ-CDGNXUB\nClientIdentifier={7E3A9C41-2B8D-4F60-A51E-C9D27B06F384}\n",
         {QStringLiteral("缺少设置"), QStringLiteral("Transport/HeaderMask")}},
        {"section lost", "[Other]\nA=1\n",
         {QStringLiteral("Transport/DataServerKey"), QStringLiteral("Transport/ClientIdentifier"), QStringLiteral("Transport/HeaderMask")}},
        {"last line cut", CompleteSettings.left(CompleteSettings.size() - 6),
         {QStringLiteral("截断"), QStringLiteral("HeaderMask")}},
        {"no file", QByteArray(), {QStringLiteral("不存在")}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("Orvia.ini"));
        if (!c.text.isNull()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        QProcess program;
        program.start(QStringLiteral(ORVIA_DATASERVER_PROGRAM),
                      {QStringLiteral("--data-folder"), dir.path(), QStringLiteral("--unix-socket"),
                       dir.filePath(QStringLiteral("ds.sock")), QStringLiteral("--settings"), file});
        ASSERT_TRUE(program.waitForFinished(30000)) << c.name << ": it started";
        EXPECT_EQ(program.exitCode(), 1) << c.name;
        const QString log = QString::fromUtf8(program.readAllStandardError());
        for (const QString& shown : c.shown) EXPECT_TRUE(log.contains(shown)) << c.name << ": " << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("等待连接"))) << c.name;
    }
}

TEST(DataServerProgram, LogsTheSettingsInForceWithoutTheirValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Orvia.ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CompleteSettings);
    }
    const QString socket = dir.filePath(QStringLiteral("ds.sock"));
    QProcess program;
    program.start(QStringLiteral(ORVIA_DATASERVER_PROGRAM), {QStringLiteral("--data-folder"), dir.path(),
                                                             QStringLiteral("--unix-socket"), socket,
                                                             QStringLiteral("--settings"), file});
    ASSERT_TRUE(program.waitForStarted(30000));
    for (int i = 0; i < 600 && !QFileInfo::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(QFileInfo::exists(socket));
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    const QString log = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(log.contains(QStringLiteral("Transport/DataServerKey：来自设置文件"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Transport/SoapKey：默认值"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("DataServer/PasswordIterations：默认值"))) << log.toStdString();
    for (const char* value : {"KRTUVZQ", "7E3A9C41", "5A3C96E1"}) EXPECT_FALSE(log.contains(QLatin1String(value))) << value;
}

class DamagedAccountSetTest : public ServerTest {
protected:
    // A file of the data folder that is no sound account set.
    QString folderFile(const QString& name) const { return QFileInfo(settings().file).absoluteDir().filePath(name); }
};

TEST_P(DamagedAccountSetTest, IsRefusedOnFirstOpenNamingIt)
{
    struct Case {
        const char* name;
        std::function<void(const QString& file)> make;
    };
    const Case cases[] = {
        {"not a database", [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(64 * 1024, '\x5a'));
         }},
        {"damaged pages", [](const QString& file) {
             {
                 db::ConnectionSettings s;
                 s.file = file;
                 auto c = db::Connection::open(s);
                 c->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Text VARCHAR(200))"));
                 db::Transaction tx(*c);
                 for (int i = 0; i < 2000; ++i) {
                     const Variant args[] = {Variant(i), Variant(QString(100, QChar(u'a' + i % 26)))};
                     c->execute(QStringLiteral("INSERT INTO T (ID, Text) VALUES (?, ?)"), args);
                 }
                 tx.commit();
             } // closed: the log is written back into the file
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_GT(f.size(), 8 * 4096);
             f.seek(5 * 4096);
             f.write(QByteArray(2 * 4096, '\x5a'));
         }},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Broken");
        const QString file = folderFile(name + QStringLiteral(".db"));
        QFile::remove(file);
        c.make(file);
        if (HasFatalFailure()) return;
        QFile before(file);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        const RemoteConnection conn{QStringLiteral("DBConn"), remote().sessionKey + QStringLiteral("x"),
                                    QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1").arg(name)};
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                RemoteConnOpen(conn);
                ADD_FAILURE() << c.name << ": the damaged account set was opened";
            } catch (const EDataServerError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("账套“Broken”的数据库文件已损坏（完整性检查未通过），不能打开。请从备份恢复该账套。"))
                    << c.name;
            }
        }
        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == bytes) << c.name << ": the damaged file was written to";
    }
    // The sound account set beside it opens as before.
    EXPECT_NO_THROW(RemoteConnOpen(remote()));
}

INSTANTIATE_TEST_SUITE_P(SQLite, DamagedAccountSetTest, ::testing::Values(db::Backend::SQLite), db::testing::backendParamName);

} // namespace
