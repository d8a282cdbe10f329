// The application centre's catalogue, upgrades and resource downloads against
// the download stand-in on loopback.
#include "framework/data/servicelinks/AppCentre.h"
#include "platform/net/ServiceThread.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "services/download/DownloadService.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace orvia;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. The tests compare
// with non-empty contents, so a missing file still fails them.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AppCentreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Both server factories reach this catalogue through this, so it is declared before them and
    // outlives them. A change made to it in a test is what both servers then work from.
    DownloadCatalogue catalogue;
    // The flag separates the two roles: the server made with true is the one whose port the
    // catalogue is given as storage, the one made with false is the one the client is pointed at.
    ServiceThread storage{[this] { return std::make_unique<DownloadServer>(catalogue, true); }};
    ServiceThread download{[this] { return std::make_unique<DownloadServer>(catalogue, false); }};

    void SetUp() override
    {
        // These settings are process-wide. ComFolder points into the temporary directory, so
        // fetched files and their edition records vanish with the fixture. The ports are asked
        // from the running servers instead of being fixed.
        Settings::instance().setValue(AppCentreSettingsKey, u"ComFolder", dir.filePath(QStringLiteral("Com")));
        catalogue.setStorage(QStringLiteral("127.0.0.1"), storage.port());
        setDownloadServiceHost(QStringLiteral("127.0.0.1"));
        setDownloadServicePort(download.port());
    }
    // Undoes the process-wide settings, so that a later test in the same process does not call a
    // server that has gone.
    void TearDown() override
    {
        Settings::instance().remove(AppCentreSettingsKey, u"ComFolder");
        setDownloadServiceHost(QString());
        setDownloadServicePort(DownloadServicePort);
    }
};

} // namespace

TEST_F(AppCentreTest, CatalogueFromTheRegistryFile)
{
    // The name is appended without a separator, so comFolder() has to end with one. Opening for
    // writing creates no directory either, so the folder must exist by now.
    QFile reg(comFolder() + QStringLiteral("RegInf"));
    ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
    reg.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<Root>
  <Tilte Text="帮助中心"/>
  <Com GUID="{11111111-2222-3333-4444-555555555555}" Name="帮助" FileName="help.so" Memo="m" Group="HELP" ICO="" FactNo="F1"/>
  <Other GUID="skipped"/>
  <Com GUID="{AAAAAAAA-2222-3333-4444-555555555555}" Name="工具" FileName="a.dat,b.dat" Group="COMMONTOOL"/>
</Root>)");
    reg.close();

    TClientDataSet list;
    // The fields have to be created before the list is loaded, since the loader fills them by
    // name.
    CreateApplicationListFields(list);
    EXPECT_EQ(list.FieldCount(), 24);
    QString title;
    LoadApplicationList(list, title, QStringLiteral("0"), QString(), true);
    EXPECT_EQ(title, QStringLiteral("帮助中心"));
    // Only the two Com elements become records. The Tilte element, spelt this way in the data,
    // supplies the title, and Other is passed over.
    ASSERT_EQ(list.RecordCount(), 2);
    list.First();
    EXPECT_EQ(list.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("帮助"));
    EXPECT_EQ(list.FieldByName(QStringLiteral("ComType")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(list.FieldByName(QStringLiteral("GroupNo")).AsString(), QStringLiteral("HELP"));
    EXPECT_EQ(list.FieldByName(QStringLiteral("FactNo")).AsString(), QStringLiteral("F1"));
    // An attribute that is present but empty is stored as null, not as an empty string.
    EXPECT_TRUE(list.FieldByName(QStringLiteral("ICO")).IsNull());
    LoadApplicationList(list, title, QStringLiteral("0"), QString(), true);
    EXPECT_EQ(list.RecordCount(), 2) << "Clear empties the list first";

    // Hosted applications cannot be opened here: a known one says so, others give none.
    EXPECT_THROW(OpenComApplication(QStringLiteral("{11111111-2222-3333-4444-555555555555}")), Exception);
    EXPECT_FALSE(OpenComApplication(QStringLiteral("{99999999-2222-3333-4444-555555555555}")));
    EXPECT_FALSE(OpenComApplication(QStringLiteral("HomePage")));
}

TEST_F(AppCentreTest, ApplicationFileIsFetchedOnceAndUpgradedForANewEdition)
{
    // The display name given here is the one quoted in the message about the locked file further
    // down.
    catalogue.add({QStringLiteral("R7"), 7, QStringLiteral("help.so"), QStringLiteral("帮助"), QString(), QByteArray("edition 7"), false, QString()});
    const QString file = comFolder() + QStringLiteral("help.so");
    // The result tells whether the file was replaced. Nothing is there yet, so edition 7 is
    // fetched and recorded under the entry's id, R7. The second call finds 7 on both sides and
    // returns false.
    EXPECT_TRUE(UpgradeApplicationFile(file));
    EXPECT_EQ(readFile(file), QByteArray("edition 7"));
    EXPECT_EQ(ReadEditionIni(file, QStringLiteral("R7")), QStringLiteral("7"));
    EXPECT_FALSE(UpgradeApplicationFile(file)) << "same edition: nothing to do";

    catalogue.setEdition(QStringLiteral("R7"), 8, QByteArray("edition 8"));
    EXPECT_TRUE(UpgradeApplicationFile(file));
    EXPECT_EQ(readFile(file), QByteArray("edition 8"));

    // A locked file with one running instance is not replaced.
    catalogue.setEdition(QStringLiteral("R7"), 9, QByteArray("edition 9"));
    QStringList messages;
    // Other test processes of this program may run at once: either message may come.
    appCentreUi().message = [&](const QString& text) { messages.append(text); };
    // Returning false declines the retry. The lock is held by this very test until the upgrade
    // returns, so agreeing to retry could not succeed.
    appCentreUi().retryOrCancel = [&](const QString& text) {
        messages.append(text);
        return false;
    };
    // flock needs no write access. The lock belongs to this open file description, so another open
    // of the same file conflicts with it even within one process.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(IsFileLocked(file));
    EXPECT_FALSE(UpgradeApplicationFile(file));
    ::close(fd);
    // The handlers capture the local messages by reference while appCentreUi() outlives the test,
    // so they are removed before that list goes out of scope.
    appCentreUi().message = nullptr;
    appCentreUi().retryOrCancel = nullptr;
    ASSERT_EQ(messages.size(), 1);
    // Only the beginning is compared, because the text after the comma depends on which of the two
    // messages came.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("无法升级“帮助”,"))) << messages[0].toStdString();
    EXPECT_EQ(readFile(file), QByteArray("edition 8"));
    EXPECT_FALSE(IsFileLocked(file));

    // A changed file whose announced checksum does not match never reaches its place.
    catalogue.setEdition(QStringLiteral("R7"), 10, QByteArray("edition 10"), QStringLiteral("00000000000000000000000000000000"));
    EXPECT_THROW(UpgradeApplicationFile(file), Exception);
    EXPECT_EQ(readFile(file), QByteArray("edition 8"));
    // The record has to stay at 8 together with the file. Had it moved to 10, a later call would
    // take the old contents for the current edition and never fetch again.
    EXPECT_EQ(ReadEditionIni(file, QStringLiteral("R7")), QStringLiteral("8"));
}

TEST_F(AppCentreTest, ResourcesFollowTheirEditionFile)
{
    // Two entries are listed under A and one under B. The calls below with kind "4" find the A
    // entries but not c.dat, and "9" matches none of them.
    catalogue.add({QStringLiteral("T1"), 3, QStringLiteral("a.dat"), QString(), QStringLiteral("A"), QByteArray("aaa"), false, QString()});
    catalogue.add({QStringLiteral("T2"), 1, QStringLiteral("b.dat"), QString(), QStringLiteral("A"), QByteArray("bbb"), false, QString()});
    catalogue.add({QStringLiteral("T3"), 1, QStringLiteral("c.dat"), QString(), QStringLiteral("B"), QByteArray("ccc"), false, QString()});
    const QString folder = dir.filePath(QStringLiteral("res"));

    DownloadResources(QString(), QStringLiteral("a.dat,b.dat"), folder);
    EXPECT_EQ(readFile(folder + QStringLiteral("/a.dat")), QByteArray("aaa"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/b.dat")), QByteArray("bbb"));
    EXPECT_EQ(ReadEditionIni(folder + QStringLiteral("/a.dat"), QStringLiteral("T1")), QStringLiteral("3"));

    // Preset to the opposite of what is expected, so the check below proves that the call sets it.
    bool changed = true;
    QString file;
    // The lookup by name ignores case: A.DAT finds a.dat. The result says that the resource was
    // found, while changed says whether it was downloaded; here the recorded edition 3 equals the
    // listed one.
    EXPECT_TRUE(DownloadResource(QString(), QStringLiteral("4"), QString(), QStringLiteral("A.DAT"), folder, changed, file));
    EXPECT_FALSE(changed);
    // A missing edition entry downloads again and records the listed edition.
    QSettings(folder + QStringLiteral("/update.ini"), QSettings::IniFormat).remove(QStringLiteral("Parameter/T1"));
    // The temporary QSettings above is destroyed at the end of its statement, which writes the
    // removal out before the next call reads the file. Clearing the path shows that the call fills
    // it again.
    file.clear();
    // This time the entry is found by its id, with no file name given.
    EXPECT_TRUE(DownloadResource(QString(), QStringLiteral("4"), QStringLiteral("T1"), QString(), folder, changed, file));
    EXPECT_TRUE(changed);
    EXPECT_EQ(ReadEditionIni(file, QStringLiteral("T1")), QStringLiteral("3"));
    // Listed under another kind, or an unknown kind: nothing.
    file.clear();
    EXPECT_FALSE(DownloadResource(QString(), QStringLiteral("4"), QString(), QStringLiteral("c.dat"), folder, changed, file));
    EXPECT_FALSE(DownloadResource(QString(), QStringLiteral("9"), QString(), QStringLiteral("a.dat"), folder, changed, file));
}

TEST(AppCentre, RunningInstancesOfThisProgram)
{
    QList<qint64> pids;
    // Only a lower bound holds, as other processes of the same program may be running. The check
    // on the process id shows that this one is among those counted.
    EXPECT_GE(CountRunningInstances(QCoreApplication::applicationFilePath(), pids), 1);
    EXPECT_TRUE(pids.contains(qint64(::getpid())));
    pids.clear();
    EXPECT_EQ(CountRunningInstances(QStringLiteral("/no/such/program"), pids), 0);
}
