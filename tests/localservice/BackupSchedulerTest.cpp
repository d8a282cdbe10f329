/*
 * Drives the service's backup plans with made-up times instead of the real clock. A test writes a
 * plan into the plan file, calls runDuePlans with successive moments, and reads the outcome from
 * its return value, the log file and the PLN_ files in the backup folder. The return value counts
 * the backups attempted, failed ones included, and a planned time that was taken once is not taken
 * again, so the order of the calls matters. The last test needs no service: it checks how a plan
 * is read from its attributes, shown as text and written back.
 */
#include "ServiceFixture.h"
#include "services/localservice/BackupPlan.h"
#include "services/localservice/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvia::testing {
namespace {

// The service's scheduler over its real plan file, account sets and backup folder.
class BackupSchedulerTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        acc = createAccountSet();
    }
    // A plan on the given weekdays and times, saved as the console saves it.
    void savePlan(const QString& suite, std::set<int> days, QList<QTime> times, int holdDays, bool needSave, const QDate& start)
    {
        // Starts from what the file already holds, so saving a plan for a second account set keeps
        // the first one. Before the first save there is no file, and read() gives empty bytes.
        service::ListDocument doc = service::ListDocument::parse(read(service->scheduler().planFile()), QStringLiteral("PlanList"));
        service::BackupPlan p;
        p.weekdays = std::move(days);
        p.times = std::move(times);
        p.holdDays = holdDays;
        p.needSave = needSave;
        service::ListItem* item = doc.find(suite);
        if (!item) {
            doc.items.append(service::ListItem{suite, {}});
            // Taken after the append, since growing the list may move its items.
            item = &doc.items.last();
        }
        p.writeTo(*item, start);
        QDir().mkpath(service->scheduler().applicationFolder());
        // Nothing else tells the scheduler of the new plan; the file is the only link between this
        // helper and runDuePlans.
        service::writeFileDurably(service->scheduler().planFile(), doc.toBytes());
    }
    // A missing or unreadable file gives an empty array, not an error.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QList<service::ListItem> log() const
    {
        return service::ListDocument::parse(read(service->scheduler().logFile()), QStringLiteral("LogList")).items;
    }
    // Planned backups are told from others by their PLN_ prefix; a user's backup begins with the
    // name of its account set.
    QStringList planned() const { return QDir(store->backupFolder()).entryList({QStringLiteral("PLN_*.bak")}, QDir::Files, QDir::Name); }

    QString acc;
    // 1 January 2024 was a Monday, which is day 1 in a plan's weekdays; Wednesday is 3.
    const QDate monday{2024, 1, 1};
};

TEST_P(BackupSchedulerTest, APlanDueNowRunsOnceAndIsLogged)
{
    savePlan(acc, {1, 3}, {QTime(12, 0), QTime(22, 0)}, 30, true, monday);
    // 11:59 is before both times. 12:00:30 takes the 12:00 one, and 12:05 finds it already taken.
    EXPECT_EQ(service->runDuePlans(QDateTime(monday, QTime(11, 59))), 0);
    EXPECT_EQ(service->runDuePlans(QDateTime(monday, QTime(12, 0, 30))), 1);
    EXPECT_EQ(service->runDuePlans(QDateTime(monday, QTime(12, 5))), 0) << "once per time";
    ASSERT_EQ(planned().size(), 1);
    const auto entries = log();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].value(QStringLiteral("DataBase")), acc);
    EXPECT_EQ(entries[0].value(QStringLiteral("Flag")), u"true");
    EXPECT_EQ(entries[0].value(QStringLiteral("BasePath")), u"B:\\");
    EXPECT_EQ(entries[0].value(QStringLiteral("FileName")), planned()[0]);
    // The moment handed to runDuePlans, with its seconds, not the planned 12:00.
    EXPECT_EQ(entries[0].value(QStringLiteral("BackUpTime")), u"2024-01-01 12:00:30");
    // Tuesday is not a day of the plan; Wednesday is.
    EXPECT_EQ(service->runDuePlans(QDateTime(monday.addDays(1), QTime(23, 0))), 1) << "Monday's 22:00";
    EXPECT_EQ(service->runDuePlans(QDateTime(monday.addDays(1), QTime(23, 30))), 0);
    EXPECT_EQ(service->runDuePlans(QDateTime(monday.addDays(2), QTime(12, 1))), 1);
}

TEST_P(BackupSchedulerTest, APlanAtMidnightRunsOnItsFirstDay)
{
    // The planned time is the very first moment of the start date, so a search for times strictly
    // after that moment would skip it. The last call below lands exactly on the planned time,
    // which must count as due.
    savePlan(acc, {1}, {QTime(0, 0)}, 30, true, monday);
    EXPECT_EQ(service->runDuePlans(QDateTime(monday, QTime(0, 0, 30))), 1);
    EXPECT_EQ(service->runDuePlans(QDateTime(monday, QTime(0, 5))), 0) << "once per time";
    EXPECT_EQ(service->runDuePlans(QDateTime(monday.addDays(7), QTime(0, 0))), 1) << "the next Monday";
}

TEST_P(BackupSchedulerTest, APlanMissedOverThreeDaysRunsOnceAtTheNextStart)
{
    // Monday's run at 22:01 settles that day's time, which leaves Tuesday, Wednesday and Thursday
    // as the missed ones.
    savePlan(acc, {1, 2, 3, 4, 5, 6, 7}, {QTime(22, 0)}, 30, true, monday);
    EXPECT_EQ(service->runDuePlans(QDateTime(monday, QTime(22, 1))), 1);
    service->stop();
    // Down from Monday night to Friday morning: three 22:00 backups were missed.
    service::LocalServiceConfig sc;
    // A socket of its own but the same store settings: what the second service knows of Monday's
    // run can only come from what the first one left on disk.
    sc.listen = SocketAddress{m_dir.filePath(QStringLiteral("service2.sock")), 0};
    sc.store = storeConfig();
    sc.planTickMs = 0;
    service::LocalService again(sc);
    again.start();
    EXPECT_EQ(again.runDuePlans(QDateTime(monday.addDays(4), QTime(8, 0))), 1);
    EXPECT_EQ(again.runDuePlans(QDateTime(monday.addDays(4), QTime(8, 1))), 0);
    again.stop();
    EXPECT_EQ(planned().size(), 2);
    // log() takes its path from the stopped service, so this also shows that both services write
    // to one log: Monday's entry and the single catch-up.
    EXPECT_EQ(log().size(), 2);
}

TEST_P(BackupSchedulerTest, PlannedBackupsOlderThanTheirDaysGoUnlessAllAreKept)
{
    const QString other = createAccountSet(QStringLiteral("keep"));
    // The two plans differ only in needSave: with true the two hold days apply, with false they
    // are ignored and everything is kept.
    savePlan(acc, {1, 2, 3, 4, 5, 6, 7}, {QTime(1, 0)}, 2, true, monday);
    savePlan(other, {1, 2, 3, 4, 5, 6, 7}, {QTime(1, 0)}, 2, false, monday);
    // A user's backup of the set is never the plan's to remove.
    store->backup(acc, store->newBackupFile(acc, service::BackupReason::User, QDateTime(monday, QTime(0, 30))));
    const auto age = [&](const QString& file, const QDateTime& when) {
        QFile f(store->backupFolder() + file);
        // ReadWrite opens the file without truncating it, and setFileTime needs an open file.
        // Fresh files carry the real clock's date, which is later than the days of 2024 played
        // here.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    for (int day = 0; day < 4; ++day) {
        const QDateTime at(monday.addDays(day), QTime(1, 5));
        EXPECT_EQ(service->runDuePlans(at), 2);
        // The files get the time of the day they stand for.
        for (const QString& f : QDir(store->backupFolder()).entryList({QStringLiteral("PLN_*_%1*.bak").arg(at.toString(u"yyyyMMdd"))}))
            age(f, at);
    }
    const QStringList kept = planned();
    // On the fourth day, Thursday at 01:05, Monday's file is three days old and goes. Tuesday's is
    // exactly two days old and stays, with Wednesday's and Thursday's.
    EXPECT_EQ(kept.filter(QStringLiteral("PLN_%1_").arg(acc)).size(), 3) << kept.join(u' ').toStdString();
    EXPECT_EQ(kept.filter(QStringLiteral("PLN_%1_").arg(other)).size(), 4);
    EXPECT_EQ(QDir(store->backupFolder()).entryList({acc + QStringLiteral("_*.bak")}).size(), 1);
}

TEST_P(BackupSchedulerTest, AFailedBackupIsLoggedAsFailedAndNotRetriedEachTick)
{
    // No account set has this name, so the backup must fail. The attempt still counts as 1 and
    // uses up the 9:00 time, which is why the call a minute later returns 0.
    savePlan(QStringLiteral("nosuchset"), {1}, {QTime(9, 0)}, 30, true, monday);
    EXPECT_EQ(service->runDuePlans(QDateTime(monday, QTime(9, 30))), 1);
    EXPECT_EQ(service->runDuePlans(QDateTime(monday, QTime(9, 31))), 0);
    ASSERT_EQ(log().size(), 1);
    EXPECT_EQ(log()[0].value(QStringLiteral("Flag")), u"false");
    EXPECT_TRUE(planned().isEmpty());
}

TEST(BackupPlan, OlderFormsAreReadAndTheListTextsFollowTheDocument)
{
    service::ListItem item{QStringLiteral("ACC"), {}};
    for (const auto& [k, v] : {std::pair{"PlanType", "1"}, {"Week", "1,5"}, {"Time", "0.5"}, {"BackupNum", "10"}, {"NeedSave", "1"}})
        item.set(QString::fromLatin1(k), QString::fromLatin1(v));
    const service::BackupPlan p = service::BackupPlan::read(item);
    // A Time without a colon is a fraction of a day: 0.5 is 12:00.
    EXPECT_EQ(p.times, QList<QTime>{QTime(12, 0)});
    // The item has no HoldDays, so the days come from the other attributes: 10 backups at two a
    // week, Monday and Friday, reach back five weeks, or 35 days.
    EXPECT_EQ(p.holdDays, 35);
    EXPECT_EQ(service::planWeekdaysText(item), u"星期一,星期五");
    EXPECT_EQ(service::planTimesText(item), u"12:00");
    // The text is made from the item itself and shows the 10 of BackupNum, not the 35 that read()
    // worked out.
    EXPECT_EQ(service::planKeepText(item), u"保留10天");
    item.set(QStringLiteral("NeedSave"), QStringLiteral("0"));
    EXPECT_EQ(service::planKeepText(item), u"全部保留");

    // Written back in the document's form, attributes in their order.
    service::ListItem written{QStringLiteral("ACC"), {}};
    p.writeTo(written, QDate(2024, 1, 5));
    QStringList names;
    for (const auto& a : written.attributes) names << a.first;
    EXPECT_EQ(names.join(u','), u"BasePath,PlanType,Frame,Week,Daily,Time,StartDate,EndDate,NeedEnd,BackupNum,HoldDays,NeedSave");
    EXPECT_EQ(written.value(QStringLiteral("Time")), u"12:00");
    // The date is written as a count of days from 30 December 1899, which makes 5 January 2024 day
    // 45296.
    EXPECT_EQ(written.value(QStringLiteral("StartDate")), u"45296");
    // GB2312 text round trip.
    service::ListDocument doc(QStringLiteral("PlanList"));
    doc.items << written;
    const QByteArray bytes = doc.toBytes();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    // Attributes are a list of pairs, so this compares their order as well as names and values.
    EXPECT_EQ(service::ListDocument::parse(bytes, QStringLiteral("PlanList")).items[0].attributes, written.attributes);
}

ORVIA_BOTH_BACKENDS(BackupSchedulerTest);

} // namespace
} // namespace orvia::testing
