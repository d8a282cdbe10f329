/*
 * Drives the service through the console's client routines, or through raw records from ask()
 * where a test picks the command and path itself, and then compares the answers with what is on
 * disk. The fixture logs in before any command is sent and plants two links in the backup root
 * that lead outside it; the tests expect these to be refused or left out of listings. Several
 * tests build on their own earlier steps: the saved backup folder decides where the next backup
 * lands, and an accepted plan is the yardstick for the refused ones.
 */
#include "ServiceFixture.h"
#include "tests/support/LogIn.h"
#include "app/console/ConsoleInterface.h"
#include "app/console/TTCPClientConnect.h"
#include "platform/core/Gbk.h"
#include "services/localservice/ListDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvia::testing {
namespace {

// The console's path, file and configuration commands, relayed for a
// logged-in super user to a service whose backup root is a temporary folder.
class ConsoleCommandsTest : public ConsoleRelayTest {
protected:
    void SetUp() override
    {
        ConsoleRelayTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would go on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        conn = loggedInTo(acc, 1);
        root = QDir(store->backupRoot().folder());
        ASSERT_TRUE(root.mkpath(QStringLiteral("sub")));
        // A link out of the root, to a folder holding a file of its own.
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("outside"))));
        // A failed assertion inside writeFile returns from writeFile alone; SetUp itself carries
        // on.
        writeFile(m_dir.filePath(QStringLiteral("outside/secret.bak")), "CONTENT-OF-OUTSIDE");
        ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("outside")), root.filePath(QStringLiteral("out"))));
        ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("outside/secret.bak")), root.filePath(QStringLiteral("link.bak"))));
    }
    // Returns void because ASSERT_TRUE can only be used in a function without a return value.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // One request as the console routines send it: a record with parameter 1 and data.
    static QString ask(const QString& command, const QString& parameter, const QString& data)
    {
        // The record's data is GBK text appended by encodeWith, so Chinese names and paths must go
        // through toGbk. The caller gets the service's answer back as it came, refusals included.
        service::ServiceRecord r;
        r.command = command;
        r.parameter1 = parameter;
        QByteArray stream = r.encodeWith(toGbk(data));
        QString answer;
        GetServiceClient().SendStream(stream, false, answer);
        return answer;
    }
    QString appPath() const
    {
        QString p;
        ClientApplicationPath(p);
        return p;
    }

    // Held as a member so that the login made in SetUp lasts through the test body.
    std::unique_ptr<TADOConnection> conn;
    QDir root;
};

TEST_P(ConsoleCommandsTest, EveryPathCommandRefusesWhatLeavesTheBackupRoot)
{
    // The escapes cover climbing with either slash, absolute paths, another drive, climbing from
    // below B:, and the two links, whose text stays inside the root while their targets do not.
    const QString outside = m_dir.filePath(QStringLiteral("outside"));
    const QStringList escapes{QStringLiteral("../../etc/passwd"), QStringLiteral("..\\..\\etc\\passwd"), QStringLiteral("/etc/passwd"),
                              QStringLiteral("/etc"), outside, QStringLiteral("B:\\..\\..\\etc\\passwd"), QStringLiteral("B:\\sub\\..\\..\\x"),
                              QStringLiteral("C:\\Windows"), QStringLiteral("B:\\out\\"), QStringLiteral("B:\\out\\secret.bak"),
                              QStringLiteral("B:\\link.bak")};
    struct Command {
        const char* name;
        bool inParameter; // the path in parameter 1, else in the data
        bool maskAfter;   // a file mask follows the path
    };
    const Command commands[] = {{"CLIENTGETSUBFOLDER", false, false}, {"CLIENTGETFILE", false, true}, {"SAVEBACKUPPATH", true, false},
                                {"CLIENTBACKUPFILES", false, false},  {"CLIENTEXPORTBACKUP", false, false},
                                {"CLIENTDELETEBACKUP", false, false}, {"CLIENTBACKUPSUITE", false, false},
                                {"CLIENTRESTORESUITE", false, false}};
    // Taken before the loop, because SAVEBACKUPPATH is among the commands tried and must not
    // change the folder.
    const QString before = [] {
        QString p;
        GetBackupFilePath(p);
        return p;
    }();
    for (const Command& c : commands)
        for (QString path : escapes) {
            SCOPED_TRACE(std::string(c.name) + " " + path.toStdString());
            // CLIENTGETFILE takes a path with a mask, so "/etc" becomes "/etc\*.BAK" and "B:\out\"
            // becomes "B:\out\*.BAK" without a doubled separator. The loop variable is a copy, so
            // the list itself stays as it is for the next command.
            if (c.maskAfter) path += path.endsWith(u'\\') || path.endsWith(u'/') ? QStringLiteral("*.BAK") : QStringLiteral("\\*.BAK");
            // The commands ending in SUITE get the account set in parameter 1 and the path in the
            // data; the others that carry the path in the data leave parameter 1 empty.
            const bool suite = QByteArray(c.name).endsWith("SUITE");
            const QString answer = c.inParameter ? ask(QString::fromLatin1(c.name), path, {})
                                                 : ask(QString::fromLatin1(c.name), suite ? acc : QString(), path);
            // The refusal has to name the backup folder; an answer about some other error would
            // not show that the path was the reason.
            EXPECT_TRUE(answer.contains(u"备份目录")) << answer.toStdString();
            EXPECT_FALSE(answer.contains(u"CONTENT-OF-OUTSIDE")) << answer.toStdString();
        }
    // The deletion must have spared the file behind the link, and the backup must not have left a
    // partial file beside it.
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("outside/secret.bak"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("outside/secret.bak.part"))));
    QString after;
    GetBackupFilePath(after);
    EXPECT_EQ(after, before);
}

TEST_P(ConsoleCommandsTest, TheBrowserSeesTheRootAsItsOneDisk)
{
    writeFile(root.filePath(QStringLiteral("sub/Old.BAK")), "x");
    writeFile(root.filePath(QStringLiteral("sub/note.txt")), "x");
    QString answer;
    ClientGetDisk(answer);
    EXPECT_EQ(answer, u"备份目录(B:)");
    ClientGetSubFolder(QStringLiteral("B:\\"), answer);
    EXPECT_EQ(answer, u"sub") << "the link out of the root is not offered";
    ClientGetFile(QStringLiteral("B:\\sub\\*.BAK"), answer);
    EXPECT_EQ(answer, u"Old.BAK");
    ClientGetFile(QStringLiteral("B:\\sub\\*"), answer);
    // The names come joined by commas and ordered without regard to case: by character code
    // "Old.BAK" would stand before "note.txt".
    EXPECT_EQ(answer, u"note.txt,Old.BAK");

    // A sub-folder becomes the backup folder; new backups go there.
    EXPECT_TRUE(SaveBackupPath(QStringLiteral("B:\\sub\\")));
    QString folder, file;
    GetBackupFilePath(folder);
    EXPECT_TRUE(folder.endsWith(u"/sub/")) << folder.toStdString();
    // Asked for only after SaveBackupPath, since the proposed file name already contains the
    // current backup folder.
    GetBackupFileName(acc, 4, file);
    EXPECT_EQ(ClientBackupSuite(acc, file), u"备份账套成功！");
    EXPECT_TRUE(QFileInfo(file).absolutePath().endsWith(u"/sub"));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(SaveBackupPath(QStringLiteral("B:\\nosuch\\")));
    EXPECT_TRUE(SaveBackupPath(QStringLiteral("B:\\")));
    GetBackupFilePath(folder);
    // The folder comes back as a real path with a closing slash, not in the B: form it was saved
    // in.
    EXPECT_EQ(folder, store->backupRoot().folder() + u'/');
}

TEST_P(ConsoleCommandsTest, OnlyThePlanFileAndTheLogAreServedAndOnlyACheckedPlanFileIsSaved)
{
    const QString app = appPath();
    ASSERT_FALSE(app.isEmpty());
    const QString plan = app + QStringLiteral("\\PlanData");
    QByteArray bytes;
    GetServerConfig(plan, bytes);
    EXPECT_TRUE(bytes.isEmpty());

    service::ListDocument doc(QStringLiteral("PlanList"));
    service::ListItem item;
    item.name = acc;
    for (const auto& [k, v] : {std::pair{"PlanType", "1"}, {"Week", "1,3,5"}, {"Daily", "2"}, {"Time", "12:00,22:00"},
                               {"HoldDays", "14"}, {"NeedSave", "1"}})
        item.set(QString::fromLatin1(k), QString::fromLatin1(v));
    doc.items << item;
    QString answer;
    SaveServerConfig(doc.toBytes(), answer);
    EXPECT_EQ(answer, u"OK");
    GetServerConfig(plan, bytes);
    // value(0) yields an empty item when nothing was parsed, so the comparison fails instead of
    // reading past the end of the list.
    EXPECT_EQ(service::ListDocument::parse(bytes, QStringLiteral("PlanList")).items.value(0).value(QStringLiteral("Week")), u"1,3,5");

    // A faulty document never replaces the saved one.
    const auto refused = [&](const QByteArray& text) {
        QString a;
        SaveServerConfig(text, a);
        QByteArray now;
        GetServerConfig(plan, now);
        EXPECT_EQ(now, bytes);
        return a;
    };
    service::ListDocument wrong = doc;
    wrong.items[0].set(QStringLiteral("Week"), QStringLiteral("8"));
    EXPECT_TRUE(refused(wrong.toBytes()).contains(u"Week"));
    // Each case starts again from the accepted document, so that a refusal can only come from the
    // one value changed.
    wrong = doc;
    wrong.items[0].name = QStringLiteral("a-b");
    EXPECT_FALSE(refused(wrong.toBytes()).isEmpty());
    wrong = doc;
    wrong.items[0].set(QStringLiteral("BasePath"), QStringLiteral("B:\\..\\"));
    EXPECT_TRUE(refused(wrong.toBytes()).contains(u"备份目录"));
    EXPECT_FALSE(refused("<Root><PlanList>").isEmpty());
    EXPECT_FALSE(refused("<Other/>").isEmpty());
    // SaveServerConfig takes no path, so ask() sends the command itself; the document is the
    // accepted one, which leaves the LogData name as the reason for the refusal.
    EXPECT_TRUE(ask(QStringLiteral("CLIENTSAVESERVERCFG"), app + QStringLiteral("\\LogData"), QString::fromLatin1(doc.toBytes()))
                    .contains(u"只保存备份计划"));

    // Nothing but exactly those two names.
    for (const QString& other : QStringList{app + QStringLiteral("/PlanData"), app + QStringLiteral("\\..\\PlanData"), QStringLiteral("/etc/passwd"),
                                 app + QStringLiteral("\\planData"), app + QStringLiteral("\\PlanData\\..\\LogData"),
                                 app + QStringLiteral("\\.orvia-plan-state")}) {
        // Filled beforehand so that an empty result proves the call cleared it.
        QByteArray got = "untouched";
        GetServerConfig(other, got);
        EXPECT_TRUE(got.isEmpty()) << other.toStdString();
    }
}

TEST_P(ConsoleCommandsTest, BackupFilesAreListedExportedAndDeletedByTheService)
{
    QString file;
    GetBackupFileName(acc, 4, file);
    ASSERT_EQ(ClientBackupSuite(acc, file), u"备份账套成功！");
    const QString name = QFileInfo(file).fileName();
    const BackupFolderListing listing = ClientBackupFiles(QString());
    // An empty folder argument lists the backup root, reported in its B: form.
    EXPECT_EQ(listing.folder, u"B:\\");
    EXPECT_GT(listing.freeBytes, 0);
    ASSERT_EQ(listing.files.size(), 1) << "the link to a file outside is not listed";
    EXPECT_EQ(listing.files[0].name, name);
    EXPECT_EQ(listing.files[0].size, QFileInfo(file).size());
    EXPECT_TRUE(listing.files[0].lastWrite.isValid());

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes;
    QString refusal;
    EXPECT_TRUE(ClientExportBackup(name, bytes, refusal));
    EXPECT_EQ(bytes, f.readAll());
    // Closed before the deletion below, so that no open handle of the test's own stands in its
    // way.
    f.close();
    EXPECT_FALSE(ClientExportBackup(QStringLiteral("nosuch.bak"), bytes, refusal));
    // The bytes of the successful export must not linger after a failed one.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(refusal, u"备份文件不存在。");

    // Only the names really deleted are returned; a missing file does not stop the others.
    EXPECT_EQ(ClientDeleteBackups({name, QStringLiteral("nosuch.bak")}), QStringList{name});
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(ClientBackupFiles(QString()).files.isEmpty());
}

TEST_P(ConsoleCommandsTest, ASetCreatedFromTheConsoleTakesThePasswordTypedForIt)
{
    const QString fresh = uniqueName(QStringLiteral("typed"));
    // Three characters are too few: the answer mentions the six required, and no set may be left
    // behind.
    EXPECT_TRUE(ClientCreateSuite(QStringLiteral("Orvia ERPⅡ"), fresh, false, QStringLiteral("abc")).contains(u"6位"));
    EXPECT_FALSE(store->find(fresh));
    // The semicolon checks that the password arrives whole, even with a character often used as a
    // separator.
    EXPECT_EQ(ClientCreateSuite(QStringLiteral("Orvia ERPⅡ"), fresh, false, QStringLiteral("Typed;pw1")), u"创建账套成功!");
    ASSERT_TRUE(store->find(fresh));
    auto other = connectTo(fresh);
    // A result of 0 means logged in. The fixture's usual password must fail here, or the typed one
    // would not have been used.
    EXPECT_NE(logIn(*other, 1, SuperUserPassword), 0);
    EXPECT_EQ(logIn(*other, 1, QStringLiteral("Typed;pw1")), 0);
}

// TEST_P cases run only once their suite is instantiated.
ORVIA_BOTH_BACKENDS(ConsoleCommandsTest);

} // namespace
} // namespace orvia::testing
