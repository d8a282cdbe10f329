#include "ServiceFixture.h"
#include "services/dataserver/Sessions.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <QFileInfo>
#include <QRegularExpression>

namespace orvia::testing {
namespace {

QString thrownMessage(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

class AccountSetStoreTest : public ServiceTest {};

TEST_P(AccountSetStoreTest, BackupThenChangeThenRestoreBringsTheRowBack)
{
    const QString acc = createAccountSet();
    EXPECT_TRUE(store->list().contains(acc));
    EXPECT_EQ(store->find(acc.toLower()), acc); // names compare without regard to case

    const QString file = store->newBackupFile(acc, service::BackupReason::User);
    store->backup(acc, QFileInfo(file).fileName());
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));

    direct(acc, QStringLiteral("UPDATE TAF074 SET EmpNm = 'changed' WHERE EmpNo = '0002'"));
    direct(acc, QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm) VALUES ('09', '09', 'new')"));
    ASSERT_EQ(scalarText(acc, QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0002'")), u"changed");

    store->restore(acc, file); // the full path as GETBACKUPFILENAME handed it out
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0002'")), u"采购员");
    EXPECT_TRUE(scalarText(acc, QStringLiteral("SELECT DeptNm FROM TAF066 WHERE DeptNo = '09'")).isEmpty());
}

TEST_P(AccountSetStoreTest, ADamagedBackupIsRefusedAndTheAccountSetStaysAsItWas)
{
    const QString acc = createAccountSet();
    const QString good = store->newBackupFile(acc, service::BackupReason::User);
    store->backup(acc, good);
    direct(acc, QStringLiteral("UPDATE TAF074 SET EmpNm = 'after backup' WHERE EmpNo = '0002'"));

    // A backup cut in half, and a file that is no backup at all.
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString backupDir = QFileInfo(good).absolutePath() + u'/';
    const struct {
        const char* name;
        QByteArray content;
    } damaged[] = {{"half.bak", bytes.left(bytes.size() / 2)}, {"noise.bak", QByteArray(8192, 'x')}};
    for (const auto& d : damaged) {
        QFile out(backupDir + QLatin1String(d.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(d.content);
        out.close();
        EXPECT_THROW(store->restore(acc, QString::fromLatin1(d.name)), EDatabaseError) << d.name;
        EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0002'")), u"after backup")
            << d.name;
    }
    // No temporary copy is left behind.
    EXPECT_EQ(store->list(), QStringList{acc});
}

// A backup keeps its length and digest beside it: one cut short by a byte,
// or changed, is refused before anything is restored, and the refusal is in
// Chinese whatever the backend's tools said. A SQLite backup shorter than its
// header says is refused even without them.
TEST_P(AccountSetStoreTest, ABackupCutShortOrChangedIsRefusedBeforeItIsRestored)
{
    const QString acc = createAccountSet();
    const QString good = store->newBackupFile(acc, service::BackupReason::User);
    store->backup(acc, good);
    ASSERT_TRUE(QFileInfo::exists(good + QStringLiteral(".sha256")));
    direct(acc, QStringLiteral("UPDATE TAF074 SET EmpNm = 'after backup' WHERE EmpNo = '0002'"));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    in.close();
    const auto write = [](const QString& name, const QByteArray& content) {
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
    };
    QByteArray changed = bytes;
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
    const QString noDigest = QFileInfo(good).absolutePath() + QStringLiteral("/short.bak");
    struct Damage {
        QString file;
        QByteArray content;
    };
    std::vector<Damage> damages{{good, bytes.chopped(1)}, {good, changed}};
    if (!isPg()) damages.push_back({noDigest, bytes.chopped(1)});
    for (const Damage& d : damages) {
        write(d.file, d.content);
        const QString refusal = thrownMessage([&] { store->restore(acc, d.file); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("账套未改变"))) << refusal.toStdString();
        EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0002'")), u"after backup");
    }
    // A file that is no backup: the tools' own words stay in the log.
    write(noDigest, QByteArray(8192, 'x'));
    QString noise = thrownMessage([&] { store->restore(acc, noDigest); });
    EXPECT_FALSE(noise.isEmpty());
    noise.remove(QStringLiteral("pg_restore"));
    EXPECT_FALSE(noise.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")))) << noise.toStdString();
    // The backup as it was made restores.
    write(good, bytes);
    store->restore(acc, good);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0002'")), u"采购员");
}

// A create killed half-way leaves its temporary file; the store's start removes it.
TEST_P(AccountSetStoreTest, WhatAKilledCreateLeftIsRemovedAtTheStart)
{
    const QString folder = storeConfig().dataFolder;
    QDir().mkpath(folder);
    const QStringList left{QStringLiteral(".A1.creating"), QStringLiteral(".A1.creating-wal"), QStringLiteral(".A2.restoring")};
    for (const QString& name : left) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    service::AccountSetStore started(storeConfig());
    for (const QString& name : left) EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(name))) << name.toStdString();
}

TEST_P(AccountSetStoreTest, BackupFilesAreBareNamesInsideTheBackupFolder)
{
    const QString acc = createAccountSet();
    for (const char* bad : {"../x.bak", "/etc/passwd", "a;b.bak", "x.txt", "", "..bak", "sub/x.bak", "x.bak/../../y.bak"})
        EXPECT_THROW(store->backupPath(QString::fromLatin1(bad)), EDatabaseError) << bad;
    EXPECT_EQ(store->backupPath(QStringLiteral("My_Set-1.bak")), store->backupFolder() + QStringLiteral("My_Set-1.bak"));
    EXPECT_THROW(store->backup(acc, QStringLiteral("../outside.bak")), EDatabaseError);

    // The names say why and when; a second backup in the same minute gets an order number.
    const QDateTime when(QDate(2024, 1, 5), QTime(12, 30));
    const QString first = store->newBackupFile(acc, service::BackupReason::BeforeRestore, when);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("RST_%1_202401051230.bak").arg(acc));
    store->backup(acc, first);
    EXPECT_EQ(QFileInfo(store->newBackupFile(acc, service::BackupReason::BeforeRestore, when)).fileName(),
              QStringLiteral("RST_%1_202401051230_2.bak").arg(acc));
    EXPECT_TRUE(QFileInfo(store->newBackupFile(acc, service::BackupReason::BeforeDelete, when)).fileName().startsWith(u"DEL_"));
}

TEST_P(AccountSetStoreTest, NamesArePlainIdentifiersAndNotTwice)
{
    const struct {
        const char* name;
        bool plain;
    } names[] = {{"Acc_1", true}, {"a", true}, {"1acc", false}, {"_acc", false}, {"账套", false}, {"a-b", false},
                 {"a;DROP", false}, {"", false}};
    for (const auto& n : names) EXPECT_EQ(service::AccountSetStore::isPlainName(QString::fromUtf8(n.name)), n.plain) << n.name;
    EXPECT_THROW(store->create(QStringLiteral("VQSystem"), {}), EDatabaseError);
    EXPECT_THROW(store->create(QStringLiteral("a;b"), {}), EDatabaseError);

    const QString acc = createAccountSet();
    EXPECT_THROW(store->create(acc.toLower(), {}), EDatabaseError) << "a second account set of the same name";
    // The data server finds the account sets where the service keeps them (its outbox visits each), not the system database.
    {
        const dataserver::DataServerConfig config = serverConfig();
        const dataserver::AccountSets sets(config);
        EXPECT_EQ(sets.stored(), QStringList{acc});
    }
    store->remove(acc);
    EXPECT_FALSE(store->find(acc));
}

ORVIA_BOTH_BACKENDS(AccountSetStoreTest);

} // namespace
} // namespace orvia::testing
