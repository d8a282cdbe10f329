/*
 * Drives the account-set dialog and the database login form through their button handlers, then
 * checks the message boxes, the account-set store and the backup folder. A global mode string, set
 * before the dialog is built, decides whether it creates or restores. Refusals are checked
 * together with their lack of effect: no new set, no backup file and no closed dialog. Successful
 * runs leave their message in the dialog's ResultText.
 */
#include "ConsoleDialogTest.h"
#include "app/accountsets/TDBLoginSetupFrm.h"
#include "app/accountsets/TOperateSuiteFrm.h"
#include "app/console/ConsoleInterface.h"
#include "app/console/TTCPClientConnect.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/transport/RemoteOps.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::testing {
namespace {

// The account-set dialog over the console commands, relayed for a logged-in super user.
class OperateSuiteTest : public ConsoleDialogTest {
protected:
    // The mode goes into the global SuiteOperation before the dialog is constructed and
    // initialised, so a later change of mode needs a new dialog.
    std::unique_ptr<TOperateSuiteFrm> dialog(const char* mode)
    {
        SuiteOperation = QString::fromLatin1(mode);
        auto d = std::make_unique<TOperateSuiteFrm>();
        d->Initialize();
        return d;
    }
    // Counts backup files on disk, so a test can tell whether a backup was really made.
    int backups() const { return int(QDir(store->backupFolder()).entryList({QStringLiteral("*.bak")}).size()); }
};

TEST_P(OperateSuiteTest, ANewNameMustBeAnIdentifierNotTakenInAnyCase)
{
    // The last column tells whether the refusal clears the box. Only the name already taken does
    // so, and passing it in lower case shows that the comparison ignores case.
    const struct {
        QString name;
        const char* message;
        bool emptied;
    } refused[] = {{QStringLiteral("1acc"), "账套名由字母、数字、下划线组成，且以字母开头。", false},
                   {QStringLiteral("账套"), "账套名由字母、数字、下划线组成，且以字母开头。", false},
                   {acc.toLower(), "数据库中存在相同的账套名，请重新输入", true},
                   {QString(), "请输入账套名称", false}};
    for (const auto& r : refused) {
        auto d = dialog("new");
        d->SuiteName->setText(r.name);
        d->btnOKClick();
        EXPECT_EQ(d->ModalResult(), mrNone) << r.message;
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(r.message));
        // An empty entry leaves the box empty without being cleared, so it is allowed for
        // separately.
        EXPECT_EQ(d->SuiteName->text().isEmpty(), r.emptied || r.name.isEmpty()) << r.message;
    }
    auto d = dialog("new");
    // A capital, an underscore and a digit are all accepted once the name starts with a letter.
    const QString fresh = uniqueName(QStringLiteral("New_set1"));
    d->SuiteName->setText(fresh);
    EXPECT_TRUE(d->IfDemo->isChecked());
    d->btnOKClick();
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_EQ(d->ResultText, u"创建账套成功!");
    EXPECT_TRUE(store->find(fresh));
}

TEST_P(OperateSuiteTest, ANewSetNeedsAProductAndTakesItAndALineWithoutATemplateMakesNone)
{
    {
        // The inner block closes the system database before the dialog starts.
        auto sys = schema::openSystemDatabase(store->systemSettings());
        procedures::ProcSql sql(*sys);
        sql.execute(QStringLiteral("INSERT INTO TAS121 (ClsNo, ClsName, Exp, ListSn) VALUES ('01', '工业版', '', 1)"));
        // Once a suite is stored, a product must be chosen. The test above creates its set without
        // one.
        sql.execute(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, GroupingNo, MenuType, PrdNo, SQLScript, PrdClsNo) "
                                   "VALUES ('1', '产品1', 'G01', 2, 'A.B.C.E', '', '01')"));
    }
    const QString fresh = uniqueName(QStringLiteral("Product_set"));
    auto d = dialog("new");
    d->SuiteName->setText(fresh);
    d->btnOKClick();
    EXPECT_EQ(d->ModalResult(), mrNone);
    EXPECT_EQ(boxes.requests.last().text, u"请选择产品");
    EXPECT_FALSE(store->find(fresh));
    // The console presets the product of its current set.
    d->MenuName->setText(QStringLiteral("产品1"));
    // The visible name is paired with its grouping number, and G01 is what the new set stores
    // under the product number followed by 菜单.
    d->PresetGroupingNo = QStringLiteral("G01");
    d->btnOKClick();
    EXPECT_EQ(d->ResultText, u"创建账套成功!");
    ASSERT_TRUE(store->find(fresh));
    EXPECT_EQ(scalarText(fresh, QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'A.B.C.E菜单'")), u"G01");

    const QString other = uniqueName(QStringLiteral("Other_line"));
    // The command is called directly, past the dialog's checks, to reach the refusal for a product
    // line that has no template.
    EXPECT_EQ(ClientCreateSuite(QStringLiteral("别的品牌"), other, true), u"模板文件不存在，无法创建新账套！");
    EXPECT_FALSE(store->find(other));
}

TEST_P(OperateSuiteTest, TheRestoreNamesTheAccountSetAndTheBackupFileBesideTheirBoxes)
{
    auto d = dialog("restore");
    auto* grid = static_cast<QGridLayout*>(d->ClientArea()->layout());
    // Finds the grid row of a widget, so a label and its box can be compared by row whatever their
    // columns.
    const auto rowOf = [grid](QWidget* w) {
        int row = -1, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
        return row;
    };
    EXPECT_EQ(d->Label4->text().trimmed(), u"账套名:");
    EXPECT_EQ(rowOf(d->Label4), rowOf(d->SuiteName));
    EXPECT_EQ(d->Label1->text(), u"备份文件:");
    EXPECT_EQ(rowOf(d->Label1), rowOf(d->Dir));
}

// Three cases follow one another: no file chosen, a set in use by someone else, and a restore that
// goes through.
TEST_P(OperateSuiteTest, ARestoreIsRefusedBeforeAnythingIsSentAndStartsWithABackup)
{
    {
        auto d = dialog("restore");
        d->SuiteName->setText(acc);
        d->btnOKClick();
        EXPECT_EQ(boxes.requests.last().text, u"请选择备份文件");
        EXPECT_EQ(backups(), 0);
    }
    const QString victim = createAccountSet(QStringLiteral("victim"));
    // A connection registered under another process's name makes the set count as in use, while
    // the test's own session does not block the last case.
    RemoteConnOpen(RemoteConnection{QStringLiteral("DBConn"), QStringLiteral("{0THER-PR0CESS}*DBConn*1"),
                                    connectionStringOf(victim)});
    {
        auto d = dialog("restore");
        d->SuiteName->setText(victim);
        d->Dir->setText(QStringLiteral("x.bak"));
        d->btnOKClick();
        EXPECT_TRUE(boxes.requests.last().text.startsWith(u"有用户正在使用该账套，不能恢复。"));
        EXPECT_EQ(d->ModalResult(), mrNone);
        EXPECT_EQ(backups(), 0) << "no backup before a refused restore";
    }
    // The set the super user works in: backed up first, then restored.
    QString file;
    // The file name comes back through the last argument, and the backup made with it is the first
    // of the two counted at the end.
    GetBackupFileName(acc, 4, file);
    ASSERT_EQ(ClientBackupSuite(acc, file), u"备份账套成功！");
    boxes.answers = {IDYES};
    auto d = dialog("restore");
    d->SuiteName->setText(acc);
    // Only the bare file name is entered, without its folder.
    d->Dir->setText(QFileInfo(file).fileName());
    d->btnOKClick();
    EXPECT_EQ(d->ResultText, u"恢复账套成功。");
    // The user's backup and the one the restore makes first give 1 + 1 = 2.
    EXPECT_EQ(backups(), 2) << "the restore's own backup beside the user's";
}

// The form starts locked. It is unlocked, changed, cancelled and tested, and finally confirmed
// against a service that refuses the change.
TEST_P(OperateSuiteTest, TheDatabaseLoginSetUpShowsTestsAndNeverClaimsAChangeTheServiceRefused)
{
    TDBLoginSetupFrm form;
    form.Initialize();
    form.show();
    EXPECT_TRUE(form.Locked());
    EXPECT_FALSE(form.GroupBox1->isEnabled());
    EXPECT_TRUE(form.win->isChecked()) << "the SQLite service needs no database login";
    EXPECT_FALSE(form.txtLoginName->isVisible());
    EXPECT_TRUE(form.txtPassword->text().isEmpty()) << "no password is handed out";
    form.btnSetupClick();
    EXPECT_TRUE(form.GroupBox1->isEnabled());
    // Choosing the database login reveals the name box, and Cancel must then undo the choice.
    form.Sql->setChecked(true);
    EXPECT_TRUE(form.txtLoginName->isVisible());
    form.btnCancelClick();
    EXPECT_TRUE(form.win->isChecked()) << "cancel brings back what the service holds";
    form.btnLoginTestClick();
    EXPECT_EQ(boxes.requests.last().text, u"测试连接成功！");
    form.btnSetupClick();
    form.btnOkClick();
    EXPECT_TRUE(boxes.requests.last().text.startsWith(u"设置失败：")) << boxes.requests.last().text.toStdString();
    // After the refusal the form stays unlocked, so it does not look as if the settings had been
    // saved.
    EXPECT_FALSE(form.Locked());
}

INSTANTIATE_TEST_SUITE_P(SQLite, OperateSuiteTest, ::testing::Values(db::Backend::SQLite), db::testing::backendParamName);

} // namespace
} // namespace orvia::testing
