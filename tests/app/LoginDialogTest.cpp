/*
 * Drives the real login dialog against a data server and reads back what the login left behind. A
 * test builds a dialog with newDialog(), submits it with logIn() and then checks the modal result,
 * the message boxes recorded in boxes, the remembered settings and the rows in the account set.
 * Several dialogs of one test share that account set, so the session row in TAS069 written by one
 * login decides what the next one is asked. Each newDialog() destroys the previous dialog and data
 * module, so references taken earlier end there.
 */
#include "LoginFixture.h"
#include "framework/data/datamodules/Permission.h"
#include "tests/support/LogIn.h"
#include "app/login/LoginGlobals.h"
#include "app/login/TvqPasswordDialog.h"
#include "app/mainwindow/TMainForm.h"
#include "platform/core/Settings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace orvia::testing {
namespace {

const QString Key = QStringLiteral("\\Software\\Karvo\\TARNO\\");

TEST_P(LoginTest, AWrongPasswordKeepsTheDialogAndTheRightOneLogsInAndRemembersTheLogin)
{
    TLoginForm& d = newDialog();
    EXPECT_EQ(d.DataServerPort(), server->port()) << "the full-width colon names the port";
    logIn(QStringLiteral("ADMIN"), QStringLiteral("wrong1"));
    EXPECT_EQ(d.ModalResult(), mrNone);
    EXPECT_TRUE(d.isVisible());
    // A fatal check, because last() on an empty list is not allowed and the next two lines depend
    // on it.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, u"密码不正确");
    EXPECT_EQ(boxes.requests.last().caption, u"口令");
    EXPECT_TRUE(d.Connected()) << "a second OK with unchanged boxes does not connect again";
    EXPECT_FALSE(Settings::instance().contains(Key, u"UserName"));

    // The seed's code is "admin": codes compare without regard to case.
    logIn(QStringLiteral("ADMIN"), SuperUserPassword);
    EXPECT_EQ(d.ModalResult(), mrOk) << shownTexts().join(u" | ").toStdString();
    EXPECT_EQ(dm->LoginInfo.LoginID, 1);
    EXPECT_EQ(dm->LoginInfo.SuiteName, acc.toUpper());
    Settings& s = Settings::instance();
    EXPECT_EQ(s.stringValue(Key, u"ServerName"), QStringLiteral("127.0.0.1：%1").arg(server->port()));
    EXPECT_EQ(s.stringValue(Key, u"SuiteName"), acc);
    EXPECT_EQ(s.stringValue(Key, u"UserName"), u"ADMIN");
    EXPECT_TRUE(s.valueNames(QString(Key + QStringLiteral("LoginHistory\\"))).contains(QStringLiteral("127.0.0.1：%1").arg(server->port())));
    EXPECT_TRUE(s.valueNames(QString(Key + QStringLiteral("127.0.0.1：%1\\").arg(server->port()))).contains(acc));
    EXPECT_FALSE(loginGlobals().ApplicationMark.isEmpty());

    // The next dialog offers them again.
    TLoginForm& next = newDialog();
    // newDialog() has freed the dialog that d refers to, so only next may be used from here on.
    // findText() returns -1 for a missing entry, hence the comparison with 0.
    next.cbxServerNameDropDown();
    EXPECT_GE(next.cbxServerName->findText(QStringLiteral("127.0.0.1：%1").arg(server->port())), 0);
}

TEST_P(LoginTest, UnknownUsersAndAccountSetsAreRefusedWithTheirMessages)
{
    TLoginForm& d = newDialog();
    logIn(QStringLiteral("nobody"), QStringLiteral("x"));
    EXPECT_EQ(boxes.requests.last().text, u"用户名输入有误。");
    d.cbxSuiteName->setEditText(QStringLiteral("nosuchset"));
    EXPECT_FALSE(d.Connected()) << "a changed account set connects again";
    logIn(QStringLiteral("ADMIN"), SuperUserPassword);
    EXPECT_EQ(boxes.requests.last().text, u"账套名不正确！");
    EXPECT_EQ(boxes.requests.last().caption, u"连接");
    EXPECT_EQ(d.ModalResult(), mrNone);
    // Nothing listens on this port.
    d.cbxServerName->setEditText(QStringLiteral("127.0.0.1:1"));
    // An ordinary colon separates the port as well as the full-width one that newDialog() writes.
    EXPECT_EQ(d.DataServerPort(), 1);
    d.cbxSuiteName->setEditText(acc);
    logIn(QStringLiteral("ADMIN"), SuperUserPassword);
    EXPECT_EQ(boxes.requests.last().caption, u"连接");
    EXPECT_EQ(d.ModalResult(), mrNone);
}

TEST_P(LoginTest, TheUserListShowsOperatorsInUseAndTheSuperUser)
{
    // StopUseState 0 takes employee 0002 out of use. The row changes before the dialog exists;
    // afterwards the list is expected to hold admin alone, and caigou is refused as if the name
    // were unknown.
    runSql(QStringLiteral("UPDATE TAF074 SET StopUseState = 0 WHERE EmpNo = '0002'"));
    TLoginForm& d = newDialog();
    ASSERT_TRUE(d.cbxUserNameDropDown());
    QStringList codes;
    // The login code is the entry's item data, not its visible text.
    for (int i = 0; i < d.cbxUserName->count(); ++i) codes << d.cbxUserName->itemData(i).toString();
    EXPECT_EQ(codes, QStringList{QStringLiteral("admin")});
    logIn(QStringLiteral("caigou"), seededPassword(2));
    EXPECT_EQ(boxes.requests.last().text, u"用户名输入有误。") << "an operator whose employee is stopped";
}

TEST_P(LoginTest, AnAddressOutsideTheOperatorsListIsRefusedUnlessHeIsTheSuperUser)
{
    runSql(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('83', 'login addresses', 1)"));
    const struct {
        const char* list;
        bool admitted;
    } cases[] = {{"{10.1.2.3}", false}, {"", false}, {"{192.168.1.9}{127.000.000.001}", true}};
    for (const auto& c : cases) {
        runSql(QStringLiteral("UPDATE TAQ005 SET ipaddress = '%1' WHERE LoginID = 2").arg(QString::fromLatin1(c.list)));
        TLoginForm& d = newDialog();
        logIn(QStringLiteral("caigou"), seededPassword(2));
        EXPECT_EQ(d.ModalResult(), c.admitted ? mrOk : mrNone) << c.list;
        if (!c.admitted) {
            EXPECT_EQ(boxes.requests.last().text, u"此IP地址无登陆权限") << c.list;
        }
        // A successful login leaves a session row. Clearing the table in each round keeps the
        // online question out of the next login, whatever the order of the cases.
        runSql(QStringLiteral("DELETE FROM TAS069"));
    }
    // The super user has an empty list and is let in all the same.
    TLoginForm& d = newDialog();
    logIn(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(d.ModalResult(), mrOk);
}

TEST_P(LoginTest, TheOnlineSessionQuestionWorksBothWays)
{
    const auto sessions = [&] { return scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAS069 WHERE LoginID = 1")); };
    newDialog();
    logIn(QStringLiteral("admin"), SuperUserPassword);
    ASSERT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(sessions(), u"1");
    const QString firstMark = loginGlobals().ApplicationMark;

    // Online on this computer from an earlier run: No keeps the old session, Yes replaces it.
    for (const int answer : {IDNO, IDYES}) {
        // Cleared in each round so that the size of 1 below counts this login's question alone.
        // Both answers end in mrOk with one session row; they differ in whose mark the row
        // carries, which is checked after the last round, the one answered Yes.
        boxes.requests.clear();
        boxes.answers = {answer};
        newDialog();
        logIn(QStringLiteral("admin"), SuperUserPassword);
        EXPECT_EQ(dialog->ModalResult(), mrOk);
        ASSERT_EQ(boxes.requests.size(), 1);
        // The low four bits of the flags tell the set of buttons; the mask drops whatever icon or
        // default button is combined with it.
        EXPECT_EQ(boxes.requests[0].flags & 0xF, MB_YESNO);
        EXPECT_EQ(sessions(), u"1");
    }
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT ApplicationMark FROM TAS069 WHERE LoginID = 1")),
              loginGlobals().ApplicationMark);
    EXPECT_NE(loginGlobals().ApplicationMark, firstMark);

    // Online on another computer: No ends the login, Yes pushes the other one out.
    runSql(QStringLiteral("UPDATE TAS069 SET ComputerName = 'OTHER-PC'"));
    // The row left by the last login now looks like another machine's. No is expected to give
    // mrCancel, not mrNone as after a wrong password: the login is over and does not wait for
    // another try. The old row stays, so the second dialog meets the same question.
    boxes.answers = {IDNO};
    newDialog();
    logIn(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
    boxes.answers = {IDYES};
    newDialog();
    logIn(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT ComputerName FROM TAS069 WHERE LoginID = 1")), dm->ComputerName);
}

TEST_P(LoginTest, TheIdleLockLocksAndOnlyTheRightPasswordUnlocks)
{
    newDialog();
    logIn(QStringLiteral("admin"), SuperUserPassword);
    ASSERT_EQ(dialog->ModalResult(), mrOk);
    TMainForm main(*dm);
    main.SetPope();
    EXPECT_TRUE(main.TitleText().contains(acc.toUpper()));
    EXPECT_TRUE(main.TitleText().contains(dm->LoginInfo.HandlerNm));
    main.show();

    // Both flags start at the failing value, so the checks at the end also fail when the timer's
    // steps never ran.
    bool closedEarly = true;
    bool tipShown = false;
    // The timer is armed before LockNow(), since the steps have to run while that call waits in
    // the event loop. The right password comes last because it ends the wait.
    QTimer::singleShot(50, [&] {
        TProtectForm* lock = main.ProtectForm();
        ASSERT_TRUE(lock && lock->isVisible());
        lock->cbxPassword->setText(QStringLiteral("wrong1"));
        lock->btnOK->click();
        tipShown = lock->LabTip->text() == u"密码不正确!";
        lock->close(); // refused: the lock stays
        closedEarly = !lock->isVisible();
        lock->cbxPassword->setText(SuperUserPassword);
        lock->btnOK->click();
    });
    main.LockNow();
    EXPECT_TRUE(tipShown);
    EXPECT_FALSE(closedEarly);
    EXPECT_FALSE(main.ProtectForm()->isVisible());
}

TEST_P(LoginTest, ARebuildOfTheFunctionTablesAskedForIsServedByTheNextLoginOnly)
{
    // The marker row stands for the tables the rebuild makes afresh.
    const auto marker = [this] { runSql(QStringLiteral("INSERT INTO TAS178 (PrdNo, ObjectNo) VALUES ('P9', 99999)")); };
    // The value '1' asks for the rebuild for product P9. The first login is expected to do it,
    // which removes the marker row, and to set the value to '0'; the second finds '0' and leaves
    // the marker that was put back after round one.
    runSql(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('CONTLDATA_P9', '1')"));
    marker();
    for (int login = 1; login <= 2; ++login) {
        newDialog();
        // newDialog() made a new data module, so the product list has to be set again in each
        // round, before the login reads it. The code stands in its own quotes.
        dm->ProductNoList = QStringLiteral("'P9'");
        logIn(QStringLiteral("caigou"), seededPassword(2));
        ASSERT_EQ(dialog->ModalResult(), mrOk) << shownTexts().join(u" | ").toStdString();
        EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAS178 WHERE ObjectNo = 99999")),
                  login == 1 ? u"0" : u"1")
            << "login " << login;
        EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'CONTLDATA_P9'")), u"0");
        if (login == 1) marker();
    }
}

TEST_P(LoginTest, APasswordChangeChecksTheOldOneAndTheNextLoginUsesTheNewOne)
{
    newDialog();
    logIn(QStringLiteral("caigou"), seededPassword(2));
    ASSERT_EQ(dialog->ModalResult(), mrOk);
    // One row for each check: a wrong old password, a new one of five characters where six are the
    // minimum, and a repetition that differs in its last letter. The last two rows carry the right
    // old password, or the later checks would not be reached.
    const struct {
        const char* old;
        const char* next;
        const char* again;
        const char* message;
    } refused[] = {{"bad", "abcdef", "abcdef", "密码不正确"},
                   {"123456", "abcde", "abcde", "新密码不能为空，且不能少于6位！"},
                   {"123456", "abcdef", "abcdeg", "新密码和确认密码不符，请检查。"}};
    for (const auto& r : refused) {
        TvqPasswordDialog change(*dm);
        change.Initialize();
        change.cbxPasswordOld->setText(QString::fromLatin1(r.old));
        change.cbxPasswordNew->setText(QString::fromLatin1(r.next));
        change.cbxPasswordNew2->setText(QString::fromLatin1(r.again));
        change.BitBtn1Click();
        EXPECT_EQ(change.ModalResult(), mrNone) << r.message;
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("验证不通过。\n\r\n\r") + QString::fromUtf8(r.message));
    }
    TvqPasswordDialog change(*dm);
    change.Initialize();
    change.cbxPasswordOld->setText(seededPassword(2));
    change.cbxPasswordNew->setText(QStringLiteral("abcdef"));
    change.cbxPasswordNew2->setText(QStringLiteral("abcdef"));
    change.BitBtn1Click();
    EXPECT_EQ(change.ModalResult(), mrOk) << shownTexts().join(u" | ").toStdString();
    // Every attempt is logged, not only the accepted one: three refusals and one change make four
    // rows.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE BlKindNo = 'MMXG'")), u"4");

    // Removes the session row of the first login, so that the logins below are not met by the
    // online question.
    runSql(QStringLiteral("DELETE FROM TAS069"));
    newDialog();
    logIn(QStringLiteral("caigou"), seededPassword(2));
    EXPECT_EQ(boxes.requests.last().text, u"密码不正确");
    logIn(QStringLiteral("caigou"), QStringLiteral("abcdef"));
    EXPECT_EQ(dialog->ModalResult(), mrOk);
}

TEST_P(LoginTest, TheCreateButtonPutsTheNewAccountSetIntoTheListAndTheMenuSuiteTextsAreRead)
{
    TLoginForm& d = newDialog();
    // The dialog's answer: a new name joins the list upper-cased and chosen; a cancel changes nothing.
    QString answer;
    int asked = 0;
    // Replaces the dialog that would create the set. The lambda reads answer at the time of the
    // click: empty stands for a cancel, and a later assignment changes what the next click gets.
    d.CreateAccountSet = [&](TLoginForm&) {
        ++asked;
        return answer;
    };
    const int before = d.cbxSuiteName->count();
    const QString current = d.cbxSuiteName->currentText();
    d.CreateSuiteImageClick();
    EXPECT_EQ(asked, 1) << "the server answered, so the dialog opened";
    EXPECT_EQ(d.cbxSuiteName->count(), before);
    EXPECT_EQ(d.cbxSuiteName->currentText(), current);
    // The blanks around the name are there to be trimmed; the list is expected to get "NEW_SET".
    answer = QStringLiteral(" new_set ");
    d.CreateSuiteImageClick();
    EXPECT_EQ(d.cbxSuiteName->count(), before + 1);
    EXPECT_EQ(d.cbxSuiteName->currentText(), u"NEW_SET");

    // The menu suite's grouping number and name the new set takes come from
    // TAS007 (read once the super user is known); none there gives empty texts.
    d.cbxSuiteName->setEditText(acc);
    ASSERT_TRUE(d.ConnectServer());
    ASSERT_EQ(dm->Permission->Login(1, SuperUserPassword), LoginAccepted);
    // Filled beforehand so that empty texts afterwards prove they were written and not merely left
    // alone.
    QString groupingNo = QStringLiteral("x"), name = QStringLiteral("x");
    runSql(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo IN ('A.B.C.E菜单', 'A.B.C.E菜单名称')"));
    TLoginForm::ReadMenuSuiteTexts(dm->DBConn, groupingNo, name);
    EXPECT_TRUE(groupingNo.isEmpty());
    EXPECT_TRUE(name.isEmpty());
    runSql(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('A.B.C.E菜单', ' 3 '), ('A.B.C.E菜单名称', '标准版')"));
    TLoginForm::ReadMenuSuiteTexts(dm->DBConn, groupingNo, name);
    EXPECT_EQ(groupingNo, u"3");
    EXPECT_EQ(name, u"标准版");
}

ORVIA_BOTH_BACKENDS(LoginTest);

} // namespace
} // namespace orvia::testing
