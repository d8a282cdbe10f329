// The blocking monitor's window and login prompt, on both backends.
#include "framework/dialogs/FindSysLockForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "tests/support/ClientFixture.h"
#include "database/procedures/AccountSetProcedures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <future>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The monitor acts for a logged-in operator, as every procedure does.
class FindSysLockFormTest : public ClientTest {
protected:
    void SetUp() override
    {
        procedures::registerAccountSetProcedures();
        ClientTest::SetUp();
    }
};

bool columnVisible(TDBGrid* grid, const char* field)
{
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (grid->Columns()[i].FieldName().compare(QString::fromLatin1(field), Qt::CaseInsensitive) == 0)
            return grid->Columns()[i].Visible();
    return false;
}

} // namespace

TEST(LockPassWord, BlankLoginKeepsThePromptOpen)
{
    TLockPassWord prompt;
    EXPECT_EQ(prompt.NmEdit->text(), QStringLiteral("Sa"));
    EXPECT_EQ(prompt.PasEdit->echoMode(), QLineEdit::Password);
    prompt.NmEdit->setText(QStringLiteral("   "));
    prompt.BtnOkClick();
    EXPECT_EQ(prompt.ModalResult(), mrNone);
    prompt.NmEdit->setText(QStringLiteral("orvia"));
    prompt.BtnOkClick();
    EXPECT_EQ(prompt.ModalResult(), mrOk);
}

TEST_P(FindSysLockFormTest, ListsBlockersInRedAndEndsThem)
{
    int prompts = 0;
    auto conn = loggedIn(Path::Remote);
    TFindSysClock window(*conn);
    window.askLogin = [&](QString& login, QString& password) {
        ++prompts;
        login = settings().user;
        password = settings().password;
        return true;
    };
    EXPECT_EQ(window.Caption(), QStringLiteral("数据库阻塞进程列表"));
    EXPECT_FALSE(columnVisible(window.ProGrid, "Cmd"));
    EXPECT_FALSE(columnVisible(window.ProGrid, "Status"));
    EXPECT_TRUE(columnVisible(window.ProGrid, "LoginNm"));
    EXPECT_FALSE(columnVisible(window.ResGrid, "SPID"));
    EXPECT_EQ(window.processes().FieldByName(QStringLiteral("Blk")).DisplayLabel(), QStringLiteral("阻塞进程"));

    // Nothing blocked: empty lists and the kill asks nothing.
    window.RefreshBtnClick();
    EXPECT_TRUE(window.processes().IsEmpty());
    window.KillBtnClick();
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(window.EmptyLabel->isHidden(), isPg());
    if (!isPg()) return;

    db->executeScript(QStringLiteral("CREATE TABLE stock (id int PRIMARY KEY, qty int); INSERT INTO stock VALUES (1, 10)"));
    auto holder = BackendTest::connect();
    holder->beginTransaction();
    holder->execute(QStringLiteral("UPDATE stock SET qty = 11 WHERE id = 1"));
    auto waiter = BackendTest::connect(30);
    auto waiting = std::async(std::launch::async, [&] { return waiter->execute(QStringLiteral("UPDATE stock SET qty = 12 WHERE id = 1")); });
    QElapsedTimer timer;
    timer.start();
    do {
        QThread::msleep(20);
        window.RefreshBtnClick();
    } while (window.processes().RecordCount() < 2 && timer.elapsed() < 10000);
    ASSERT_EQ(window.processes().RecordCount(), 2);

    TCellParams head, blocked;
    head.row = 0;
    blocked.row = 1;
    window.ProGridGetCellParams(head);
    window.ProGridGetCellParams(blocked);
    EXPECT_EQ(head.background, QColor(255, 0, 0));
    EXPECT_FALSE(blocked.background.isValid());
    // The lock list follows the current process.
    window.processes().First();
    EXPECT_GE(window.locks().RecordCount(), 1);
    EXPECT_EQ(window.locks().FieldByName(QStringLiteral("SPID")).AsString(),
              window.processes().FieldByName(QStringLiteral("SPID")).AsString());

    QTemporaryDir dir;
    window.askSaveFile = [&] { return dir.filePath(QStringLiteral("DBLocks.txt")); };
    window.SaveBtnClick();
    QFile log(dir.filePath(QStringLiteral("DBLocks.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).startsWith(QStringLiteral("数据库阻塞进程日志(")));

    window.KillBtnClick();
    EXPECT_EQ(prompts, 1);
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(waiting.get(), 1);
    // Ending a backend is asynchronous, so the refresh right after the kill may
    // still list it; once the waiting update went through, nothing blocks.
    window.RefreshBtnClick();
    EXPECT_TRUE(window.processes().IsEmpty());
}

TEST_P(FindSysLockFormTest, FailedKillIsShownAndTheListRefreshes)
{
    if (!isPg()) GTEST_SKIP() << "no server processes on SQLite";
    db->executeScript(QStringLiteral("CREATE TABLE stock (id int PRIMARY KEY, qty int); INSERT INTO stock VALUES (1, 10)"));
    auto holder = BackendTest::connect();
    holder->beginTransaction();
    holder->execute(QStringLiteral("UPDATE stock SET qty = 11 WHERE id = 1"));
    auto waiter = BackendTest::connect(30);
    auto waiting = std::async(std::launch::async, [&] { return waiter->execute(QStringLiteral("UPDATE stock SET qty = 12 WHERE id = 1")); });

    RecordingMessagePresenter presenter;
    ScopedMessagePresenter scope(&presenter);
    auto conn = loggedIn(Path::Remote);
    TFindSysClock window(*conn);
    window.askLogin = [&](QString& login, QString&) {
        login = QStringLiteral("no_such_administrator");
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    do {
        QThread::msleep(20);
        window.RefreshBtnClick();
    } while (window.processes().RecordCount() < 2 && timer.elapsed() < 10000);
    ASSERT_EQ(window.processes().RecordCount(), 2);
    window.KillBtnClick();
    ASSERT_EQ(presenter.requests.size(), 1);
    EXPECT_EQ(presenter.requests[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(window.processes().RecordCount(), 2) << "nothing was ended";
    holder->rollback();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

ORVIA_BOTH_BACKENDS(FindSysLockFormTest);
