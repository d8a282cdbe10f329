// The blocking monitor against real blocked backends of the PostgreSQL test
// cluster, through the data server's procedures on both paths.
#include "framework/data/servicelinks/DbLock.h"
#include "tests/support/ClientFixture.h"
#include "database/procedures/AccountSetProcedures.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <future>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The monitor acts for a logged-in operator, as every procedure does.
class DbLockTest : public ClientTest {
protected:
    void SetUp() override
    {
        procedures::registerAccountSetProcedures();
        ClientTest::SetUp();
    }
};

} // namespace

TEST_P(DbLockTest, BlockerIsListedFirstLoggedAndEnded)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path);
        TDbLock monitor(*conn);
        if (!isPg()) {
            monitor.Refresh();
            EXPECT_FALSE(monitor.supported());
            EXPECT_TRUE(monitor.processes().empty());
            EXPECT_FALSE(TDbLock::unsupportedText().isEmpty());
            continue;
        }
        monitor.Refresh();
        EXPECT_TRUE(monitor.processes().empty()) << "no blocking at all";

        db->executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS stock (id int PRIMARY KEY, qty int); DELETE FROM stock; "
                                         "INSERT INTO stock VALUES (1, 10)"));
        auto holder = BackendTest::connect();
        holder->beginTransaction();
        holder->execute(QStringLiteral("UPDATE stock SET qty = 11 WHERE id = 1"));
        auto pidCursor = holder->query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(pidCursor->next());
        const qint64 blockerPid = pidCursor->getInt64(0);
        pidCursor.reset();

        auto waiter = BackendTest::connect(30);
        pidCursor = waiter->query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(pidCursor->next());
        const qint64 waiterPid = pidCursor->getInt64(0);
        pidCursor.reset();
        auto waiting = std::async(std::launch::async, [&] {
            return waiter->execute(QStringLiteral("UPDATE stock SET qty = 12 WHERE id = 1"));
        });
        // Declared after the future so that it runs first on every early return:
        // ending the holder's transaction lets the waiting update finish at once
        // instead of the future's destructor sitting out the lock time-out.
        auto release = qScopeGuard([&] { holder.reset(); });

        // A bound only: the loop ends as soon as the waiter is seen blocked by the holder.
        const auto waiterBlocked = [&] {
            for (const DbProcessRow& p : monitor.processes())
                if (p.SPID == waiterPid && p.Blk == blockerPid) return true;
            return false;
        };
        QElapsedTimer timer;
        timer.start();
        do {
            QThread::msleep(20);
            monitor.Refresh();
        } while (!waiterBlocked() && timer.elapsed() < 60000);
        ASSERT_TRUE(waiterBlocked());
        ASSERT_EQ(monitor.processes().size(), 2u);
        const DbProcessRow& head = monitor.processes()[0];
        EXPECT_EQ(head.SPID, blockerPid);
        EXPECT_EQ(head.Blk, 0);
        EXPECT_EQ(monitor.processes()[1].Blk, blockerPid);
        bool holdsStock = false;
        for (const DbLockRow& l : monitor.locksOf(blockerPid)) holdsStock |= l.ObjectNm == u"stock";
        EXPECT_TRUE(holdsStock);

        const QStringList lines = monitor.BuildLog().split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("数据库阻塞进程日志(")));
        EXPECT_TRUE(lines[1].isEmpty());
        EXPECT_EQ(lines[2], QStringLiteral("进程标识(阻塞者)：%1").arg(blockerPid));
        EXPECT_TRUE(lines[3].startsWith(QStringLiteral(" | SPID:%1 | Blk:0 | LoginNm:").arg(blockerPid)));
        EXPECT_EQ(lines[4], QStringLiteral("关联资源记录："));
        EXPECT_EQ(monitor.Log().filter(QString(70, u'-')).size(), 2);

        monitor.KillBlockers(settings().user, settings().password);
        ASSERT_EQ(waiting.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_EQ(waiting.get(), 1) << "the waiting update went through once its blocker ended";
        monitor.Refresh();
        EXPECT_TRUE(monitor.processes().empty());
        EXPECT_THROW(holder->execute(QStringLiteral("SELECT 1")), std::exception) << "the blocker's connection was ended";
    }
}

ORVIA_BOTH_BACKENDS(DbLockTest);
