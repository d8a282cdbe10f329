/*
 * Drives the server console's windows by clicking their real buttons, and checks the result in the
 * dialogs, the recorded message boxes, the backup folder and the databases. Modal windows block
 * the click that opens them, so each test first arms a timer that will act on the window, then
 * clicks. Answers to message boxes are queued beforehand in the same way. The tests share the
 * fixture's login to one account set and create further sets, files and plans as they need them.
 */
#include "ConsoleDialogTest.h"
#include "tests/support/LogIn.h"
#include "app/accountsets/TOperateSuiteFrm.h"
#include "app/console/ConsoleInterface.h"
#include "app/console/forms/TBackupFileManageForm.h"
#include "app/console/forms/TChangePrdFrm.h"
#include "framework/controls/TGrapicButton.h"
#include "app/console/forms/TvqRemoteBrowser.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "app/console/forms/TClientAboutFrm.h"
#include "app/console/forms/TClientBackUpLog.h"
#include "app/console/forms/TClientBackupSetFrm.h"
#include "app/console/forms/TClientBackupSet_EditForm.h"
#include "framework/data/transport/RemoteOps.h"
#include "platform/db/Field.h"
#include "services/localservice/ListDocument.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

namespace orvia::testing {
namespace {

// The server console over a real service program and data server on a
// temporary folder, driven as the super user of one account set.
class ConsoleFormsTest : public ConsoleDialogTest {
protected:
    // Runs `drive` on the window of that name once it is shown (a modal one
    // runs its own loop, so this waits for it there).
    static void whenShown(const QString& name, std::function<void(QWidget*)> drive)
    {
        // The timer polls from within whatever event loop is running, including that of a modal
        // dialog, so it has to be armed before the click that opens the window.
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, name, drive] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == name && w->isWindow() && w->isVisible()) {
                    // Stopped before drive runs, because drive may open another modal window whose
                    // loop would otherwise fire this timer again. It is deleted later since its
                    // own handler is still running.
                    timer->stop();
                    timer->deleteLater();
                    drive(w);
                    // Leaves the loop at once: drive may have closed or destroyed windows that the
                    // list still holds.
                    return;
                }
        });
        timer->start();
    }
    // Gives a null when no child has that name and type, so a renamed control shows up where the
    // result is used.
    template <class T> static T* find(QWidget* w, const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }
    // Joins into the failure messages, so a failed check shows every box that came up.
    QStringList texts() const
    {
        QStringList out;
        for (const MessageRequest& r : boxes.requests) out << r.text;
        return out;
    }
    // Walks the whole list and goes back to the first row. Callers read fields of that row right
    // afterwards, so the final First matters.
    QStringList listed(TClientDataSet& list, const char* field)
    {
        QStringList out;
        for (list.First(); !list.Eof(); list.Next()) out << list.FieldByName(QString::fromLatin1(field)).AsString();
        list.First();
        return out;
    }
    // The console's new account set, with the password typed twice.
    void createFromConsole(TClientAboutFrm& about, const QString& name, const QString& password)
    {
        // Captures by value, as the handler runs from a timer and not in this call.
        whenShown(QStringLiteral("OperateSuiteFrm"), [=](QWidget* w) {
            find<QLineEdit>(w, "SuiteName")->setText(name);
            find<QLineEdit>(w, "editPassword")->setText(password);
            find<QLineEdit>(w, "editPassword2")->setText(password);
            find<QPushButton>(w, "btnOK")->click();
        });
        // Returns after the dialog has closed, so the new set can be checked right after this
        // call.
        about.Button7->click();
    }

};

TEST_P(ConsoleFormsTest, AccountSetsAreCreatedBackedUpRestoredAndTheirFilesManaged)
{
    TClientAboutFrm about;
    about.Initialize();
    about.show();
    QApplication::processEvents();
    ASSERT_EQ(listed(about.dsSuiteResult, "suiteName"), QStringList{acc}) << "the full console lists every set";

    // Two new sets, each with the super-user password typed for it.
    const QString first = uniqueName(QStringLiteral("First")), second = uniqueName(QStringLiteral("Second"));
    createFromConsole(about, first, QStringLiteral("first1"));
    createFromConsole(about, second, QStringLiteral("second2"));
    EXPECT_EQ(texts().count(u"创建账套成功!"), 2) << texts().join(u'|').toStdString();
    // Both lists are sorted alike before they are compared, which leaves the console free to
    // choose its order.
    QStringList expected{acc, first, second};
    expected.sort(Qt::CaseInsensitive);
    QStringList shown = listed(about.dsSuiteResult, "suiteName");
    shown.sort(Qt::CaseInsensitive);
    EXPECT_EQ(shown, expected);
    {
        // Logging in as user 1 with the typed password proves it was stored for the new set. The
        // fixture's own login to the first set is then made anew for the steps that follow.
        auto other = connectTo(second);
        EXPECT_EQ(logIn(*other, 1, QStringLiteral("second2")), 0);
        conn = loggedInTo(acc, 1);
    }
    saveScreenshot(&about, QStringLiteral("console-account-sets"));

    // A backup of the second set shows in the manager with its kind, set and size.
    direct(second, QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('KEEPME', 'before the backup')"));
    // The backup and restore buttons work on the current row, so the right set must be located
    // before each click.
    ASSERT_TRUE(about.dsSuiteResult.Locate(QStringLiteral("suiteName"), Variant(second)));
    about.Button9->click();
    EXPECT_EQ(boxes.requests.last().text, u"备份账套成功！");
    about.PageControl1->setCurrentWidget(about.TabSheet10);
    ASSERT_NE(about.FileManager, nullptr);
    // A reference to the manager's own dataset: the later counts of 2 and 1 see its changes
    // without fetching it again.
    TClientDataSet& files = about.FileManager->BackupFiles().Files;
    ASSERT_EQ(files.RecordCount(), 1);
    const QString file = files.FieldByName(QStringLiteral("FileName")).AsString();
    EXPECT_EQ(files.FieldByName(QStringLiteral("SuiteName")).AsString(), second);
    EXPECT_EQ(files.FieldByName(QStringLiteral("BackupType")).DisplayText(), u"用户备份");
    // The listed size is held against the real file in the service's backup folder.
    EXPECT_EQ(files.FieldByName(QStringLiteral("FileSize")).AsLargeInt(), QFileInfo(store->backupFolder() + file).size());
    EXPECT_TRUE(about.FileManager->Label1->text().startsWith(u"备份盘剩余空间："));

    // Changed, then restored from the file chosen in the manager: the row is back.
    direct(second, QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'KEEPME'"));
    about.PageControl1->setCurrentWidget(about.TabSheet1);
    ASSERT_TRUE(about.dsSuiteResult.Locate(QStringLiteral("suiteName"), Variant(second)));
    // Answers the confirmation of the restore; it must be queued before the click, as the box is
    // answered while the click is still running.
    boxes.answers = {IDYES};
    whenShown(QStringLiteral("OperateSuiteFrm"), [&](QWidget* w) {
        // Armed inside the outer handler, just before the button that opens the chooser. The two
        // modal loops nest, and the outer handler goes on once the chooser has closed.
        whenShown(QStringLiteral("BackupFileManageForm"), [&](QWidget* chooser) {
            auto* manager = static_cast<TBackupFileManageForm*>(chooser);
            ASSERT_TRUE(manager->BackupFiles().Files.Locate(QStringLiteral("FileName"), Variant(file)));
            manager->btnOK->click();
        });
        find<QPushButton>(w, "btndlg")->click();
        // The chosen file must have reached the restore dialog before it is confirmed.
        EXPECT_TRUE(find<QLineEdit>(w, "Dir")->text().endsWith(file));
        find<QPushButton>(w, "btnOK")->click();
    });
    about.Button10->click();
    EXPECT_EQ(boxes.requests.last().text, u"恢复账套成功。") << texts().join(u'|').toStdString();
    EXPECT_EQ(scalarText(second, QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'KEEPME'")), u"before the backup");

    // The restore began with a backup of its own; the user's file is deleted from the manager.
    about.PageControl1->setCurrentWidget(about.TabSheet10);
    // One file is the user's backup, the other the one made by the restore itself.
    EXPECT_EQ(files.RecordCount(), 2);
    ASSERT_TRUE(files.Locate(QStringLiteral("FileName"), Variant(file)));
    boxes.answers = {IDYES};
    about.FileManager->btnDelete->click();
    EXPECT_FALSE(QFileInfo::exists(store->backupFolder() + file));
    // What is left is the backup made by the restore, which the next check tells by its kind.
    EXPECT_EQ(files.RecordCount(), 1);
    EXPECT_EQ(files.FieldByName(QStringLiteral("BackupType")).DisplayText(), u"恢复备份");

    // Exported: the file is copied; once gone on the server, the service's
    // answer is shown and no empty file is left in its place.
    const QString kept = files.FieldByName(QStringLiteral("FileName")).AsString();
    QTemporaryDir local;
    // Replaces the question for a folder, which would otherwise need a person to answer it.
    about.FileManager->askExportFolder = [&] { return local.path(); };
    about.FileManager->btnExport->click();
    EXPECT_EQ(QFileInfo(local.filePath(kept)).size(), QFileInfo(store->backupFolder() + kept).size());
    // The first export has to be removed, or its file would be mistaken for one left behind by the
    // failed export.
    ASSERT_TRUE(QFile::remove(local.filePath(kept)));
    ASSERT_TRUE(QFile::remove(store->backupFolder() + kept));
    // Cleared so that the message examined below can come from the second export alone.
    boxes.requests.clear();
    about.FileManager->btnExport->click();
    EXPECT_FALSE(QFileInfo::exists(local.filePath(kept)));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(kept + QStringLiteral("：备份文件不存在。")))
        << boxes.requests.last().text.toStdString();
}

TEST_P(ConsoleFormsTest, APlanDueNowRunsOnceAndItsLogShowsTheKeptFile)
{
    TClientAboutFrm about;
    about.Initialize();
    about.show();
    QApplication::processEvents();
    about.PageControl1->setCurrentWidget(about.TabSheet2);
    ASSERT_NE(about.PlanList, nullptr);
    // Taken once and used for the weekday, the start time and the scheduler's tick, so the plan is
    // due however long the dialog takes.
    const QDateTime now = QDateTime::currentDateTime();
    whenShown(QStringLiteral("ClientBackupSet_EditForm"), [&](QWidget* w) {
        auto* editor = static_cast<TClientBackupSet_EditForm*>(w);
        // One backup a week over 30 days is rounded up: 30 / 7 is a little over 4, shown as 5.
        // With 14 days, further down, it is exactly 2.
        EXPECT_EQ(editor->Label13->text(), u"天（共约5份）") << "Friday only, once a day, 30 days";
        editor->SuitStrList->setText(acc);
        // Qt counts weekdays from 1 for Monday to 7 for Sunday, while the boxes start at 0; on a
        // Wednesday, day 3, Box[2] is ticked.
        for (int d = 0; d < 7; ++d) editor->Box[d]->setChecked(d + 1 == now.date().dayOfWeek());
        // Two backups a day at one and the same minute must be refused. The editor stays open
        // after that, so the plan can be corrected and confirmed.
        editor->DailyCount->setValue(2);
        // Start times have no seconds, so a plan for the current minute is due at once.
        editor->StartTime[0]->setTime(QTime(now.time().hour(), now.time().minute()));
        editor->StartTime[1]->setTime(QTime(now.time().hour(), now.time().minute()));
        editor->ActOK->click();
        EXPECT_EQ(boxes.requests.last().text, u"不能在同一个时间进行备份");
        editor->DailyCount->setValue(1);
        editor->BackupNum->setValue(14);
        EXPECT_EQ(editor->Label13->text(), u"天（共约2份）");
        saveScreenshot(editor, QStringLiteral("console-backup-plan-editor"));
        editor->ActOK->click();
    });
    about.PlanList->ActNew->click();
    ASSERT_EQ(listed(about.PlanList->Plans, "SuiteName"), QStringList{acc});
    EXPECT_EQ(about.PlanList->Plans.FieldByName(QStringLiteral("BackupSum")).AsString(), u"保留14天");

    // The scheduler's next tick runs it, once.
    EXPECT_EQ(service->runDuePlans(now), 1);
    // Half a minute later the plan must not run a second time for the same start time.
    EXPECT_EQ(service->runDuePlans(now.addSecs(30)), 0);

    whenShown(QStringLiteral("ClientBackUpLog"), [&](QWidget* w) {
        auto* log = static_cast<TClientBackUpLog*>(w);
        // One run makes one log entry, even though the scheduler was asked twice.
        ASSERT_EQ(log->Log.RecordCount(), 1);
        EXPECT_EQ(log->Log.FieldByName(QStringLiteral("Flag")).AsString(), u"备份成功");
        EXPECT_EQ(log->Log.FieldByName(QStringLiteral("FileEx")).AsString(), u"保留");
        EXPECT_TRUE(log->Log.FieldByName(QStringLiteral("BasePath")).AsString().startsWith(u"B:\\PLN_"));
        // Closes the modal log, without which the click that opened it would not return.
        log->setModalResult(mrCancel);
    });
    about.PlanList->ActViewLog->click();
    // Its file gone, the entry says so.
    for (const QString& f : QDir(store->backupFolder()).entryList({QStringLiteral("PLN_*.bak")})) QFile::remove(store->backupFolder() + f);
    whenShown(QStringLiteral("ClientBackUpLog"), [&](QWidget* w) {
        auto* log = static_cast<TClientBackUpLog*>(w);
        EXPECT_EQ(log->Log.FieldByName(QStringLiteral("FileEx")).AsString(), u"已删除");
        log->setModalResult(mrCancel);
    });
    about.PlanList->ActViewLog->click();

    // Deleted from the list, the plan leaves the file with an empty list.
    about.PlanList->ActDelete->click();
    // Read back from the service and not from the list on screen, to prove that the deletion was
    // written.
    QByteArray bytes;
    GetServerConfig(about.PlanList->PlanFilePath, bytes);
    EXPECT_TRUE(bytes.contains("<PlanList/>")) << bytes.toStdString();
}

TEST_P(ConsoleFormsTest, TheFolderBrowserShowsOnlyTheServicesBackupRoot)
{
    QDir root(store->backupRoot().folder());
    ASSERT_TRUE(root.mkpath(QStringLiteral("sub")));
    // An empty file is enough, as the browser works with names.
    QFile existing(root.filePath(QStringLiteral("sub/ABC.BAK")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    TvqRemoteBrowser browser;
    browser.FileMask = QStringLiteral("*.BAK");
    ASSERT_EQ(browser.tvFolderView->topLevelItemCount(), 1);
    QTreeWidgetItem* disk = browser.tvFolderView->topLevelItem(0);
    EXPECT_EQ(disk->text(0), u"备份目录(B:)");
    ASSERT_EQ(disk->childCount(), 1);
    // The question mark is a placeholder that makes the disk expandable before its folders are
    // fetched. Expanding replaces it, so the count stays 1 while the text becomes sub.
    EXPECT_EQ(disk->child(0)->text(0), u"?");
    disk->setExpanded(true);
    ASSERT_EQ(disk->childCount(), 1);
    QTreeWidgetItem* sub = disk->child(0);
    EXPECT_EQ(sub->text(0), u"sub");
    // The path is the service's own, under the B: root, and ends in a backslash so that a file
    // name can be appended.
    EXPECT_EQ(browser.GetNodePath(sub), u"B:\\sub\\");

    // A new file: the mask's extension is added, and a name there already is refused.
    browser.NewFileMode = true;
    browser.SetShowFileName(true);
    browser.tvFolderView->setCurrentItem(sub);
    // The mask *.BAK turns abc2 into abc2.BAK, which does not exist yet and is accepted.
    browser.edtNewFile->setText(QStringLiteral("abc2"));
    EXPECT_EQ(browser.GetFullFileName(), u"B:\\sub\\abc2.BAK");
    EXPECT_TRUE(browser.CheckSelection());
    // Becomes abc.BAK and collides with ABC.BAK, so names are compared without regard to case.
    browser.edtNewFile->setText(QStringLiteral("abc"));
    EXPECT_FALSE(browser.CheckSelection());
    EXPECT_EQ(boxes.requests.last().text, u"该目录下已存在相同文件,请重新输入文件名。");

    // Choosing an existing file lists the folder's files.
    whenShown(QStringLiteral("vqRemoteBrowser"), [&](QWidget* w) {
        auto* b = static_cast<TvqRemoteBrowser*>(w);
        b->tvFolderView->topLevelItem(0)->setExpanded(true);
        b->tvFolderView->setCurrentItem(b->tvFolderView->topLevelItem(0)->child(0));
        ASSERT_EQ(b->lstFile->count(), 1);
        // With no name typed and no file selected, OK must ask for a file and leave the dialog
        // open for the second try.
        b->edtNewFile->clear();
        b->btnOK->click();
        EXPECT_EQ(boxes.requests.last().text, u"请选择文件。");
        b->lstFile->setCurrentRow(0);
        b->btnOK->click();
    });
    TvqRemoteBrowser chooser;
    chooser.FileMask = QStringLiteral("*.BAK");
    QString file;
    EXPECT_TRUE(chooser.SelectFile(file));
    EXPECT_EQ(file, u"B:\\sub\\ABC.BAK");
}

TEST_P(ConsoleFormsTest, AProductChosenOnItsPageSwitchesTheAccountSet)
{
    {
        // Kept in a block of its own so that this connection is closed before the dialog reads the
        // products.
        auto sys = schema::openSystemDatabase(store->systemSettings());
        procedures::ProcSql sql(*sys);
        sql.execute(QStringLiteral("INSERT INTO TAS121 (ClsNo, ClsName, Exp, ListSn) VALUES ('01', '工业版', '制造企业', 1)"));
        // Ten products fill one column of nine and start a second. The first has no description,
        // which the tooltip and confirmation checks below depend on.
        for (int i = 1; i <= 10; ++i)
            sql.execute(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, GroupingNo, MenuType, PrdNo, SQLScript, Descr, PrdClsNo) "
                                       "VALUES (?, ?, ?, 2, 'A.B.C.E', '', ?, '01')"),
                        {QString::number(i), QStringLiteral("产品%1").arg(i), QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')),
                         i == 1 ? QString() : QStringLiteral("说明%1").arg(i)});
    }
    TChangePrdFrm choice;
    choice.Initialize();
    choice.OpenProducts();
    choice.BuildProductPages();
    ASSERT_EQ(choice.TabControlReg->count(), 1);
    EXPECT_EQ(choice.TabControlReg->tabText(0), u"工业版");
    ASSERT_EQ(choice.Buttons.size(), 10);
    // Rows are 40 apart from a top of 18, so the ninth button sits at 18 + 8 * 40 = 338. The tenth
    // starts again at 18, one column to the right.
    EXPECT_EQ(choice.Buttons[8]->pos(), QPoint(30, 18 + 8 * 40));
    EXPECT_EQ(choice.Buttons[9]->pos(), QPoint(270, 18)) << "a second column after nine";
    EXPECT_TRUE(choice.Buttons[0]->toolTip().endsWith(u"产品说明:无"));
    // A missing description is shown as such in the tooltip but leaves no line in the
    // confirmation.
    EXPECT_FALSE(TChangePrdFrm::ConfirmationOf(choice.Products().products[0]).contains(u"产品说明"));

    // Cancelling the confirmation keeps the dialog and names the product clicked.
    boxes.answers = {IDOK, IDCANCEL, IDOK};
    whenShown(QStringLiteral("ChangePrdFrm"), [&](QWidget*) {
        choice.close();
        EXPECT_EQ(boxes.requests.last().text, u"请选择产品！");
        choice.ProductButtonClick(choice.Buttons[2]);
        // The choice is recorded even though the confirmation was cancelled, so a filled
        // SelectedGroupingNo does not mean that the product was accepted.
        EXPECT_EQ(choice.SelectedGroupingNo, u"G03");
        EXPECT_TRUE(choice.isVisible());
        choice.ProductButtonClick(choice.Buttons[2]);
    });
    // The current product is given in lower case, while the table holds G01.
    EXPECT_EQ(choice.ShowProducts(QStringLiteral("g01")), mrOk);
    EXPECT_TRUE(choice.Buttons[2]->Selected());
    choice.SetTargetSuites(acc);
    // ShowProducts just makes the choice; the set and the system database are changed by this
    // call, as the two queries after it check.
    EXPECT_TRUE(choice.ApplyProduct(choice.SelectedGroupingNo, choice.SelectedProductName));
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'A.B.C.E菜单'")), u"G03");
    auto sys = schema::openSystemDatabase(store->systemSettings());
    EXPECT_EQ(procedures::ProcSql(*sys).scalar(QStringLiteral("SELECT MenuSuiteNo FROM TAS081 WHERE UserDefaultMark = 1"))->toString(), u"3");
    // An unknown product throws, so a caller cannot take it for a switch that took place.
    EXPECT_THROW(choice.ApplyProduct(QStringLiteral("NOPE"), QStringLiteral("无此产品")), EDatabaseError);
}

TEST_P(ConsoleFormsTest, ANewPlanForSetsThatHaveOneOverwritesThemOrLeavesThemOut)
{
    // Reads the plan file through the service and gives each plan as set=days in file order, so
    // both contents and order are compared.
    const auto plans = [&] {
        QByteArray bytes;
        QString app;
        ClientApplicationPath(app);
        GetServerConfig(app + QStringLiteral("\\PlanData"), bytes);
        QStringList out;
        for (const service::ListItem& i : service::ListDocument::parse(bytes, QStringLiteral("PlanList")).items)
            out << i.name + u'=' + i.value(QStringLiteral("HoldDays"));
        return out;
    };
    TClientBackupSetFrm list;
    list.Initialize();
    list.SetSuiteList({QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")});
    // Makes one plan through the editor. The answer is queued in every case but is used when a set
    // already has a plan.
    const auto create = [&](const QString& sets, int days, int answer) {
        boxes.answers = {answer};
        whenShown(QStringLiteral("ClientBackupSet_EditForm"), [&](QWidget* w) {
            auto* editor = static_cast<TClientBackupSet_EditForm*>(w);
            editor->SuitStrList->setText(sets);
            editor->BackupNum->setValue(days);
            editor->ActOK->click();
            // The editor may stay open after OK when nothing was written; it is then cancelled, or
            // the click on ActNew would not return.
            if (editor->isVisible()) editor->setModalResult(mrCancel);
        });
        list.ActNew->click();
    };
    create(QStringLiteral("B1"), 7, IDOK);
    EXPECT_EQ(plans(), QStringList{QStringLiteral("B1=7")});
    // The answer no leaves B1 at 7 days, while A1 and C1, which have no plan yet, are added after
    // it with 9.
    create(QStringLiteral("A1,B1,C1"), 9, IDNO);
    EXPECT_EQ(boxes.requests.last().text, u"账套：B1 已存在备份计划，是否覆盖？");
    EXPECT_EQ(plans(), (QStringList{QStringLiteral("B1=7"), QStringLiteral("A1=9"), QStringLiteral("C1=9")}));
    // The answer yes changes B1 and C1 in place, so the order of the file is kept.
    create(QStringLiteral("B1,C1"), 11, IDYES);
    EXPECT_EQ(plans(), (QStringList{QStringLiteral("B1=11"), QStringLiteral("A1=9"), QStringLiteral("C1=11")}));
    // The one set asked for is left out by the answer no, which leaves the file as it was.
    create(QStringLiteral("B1"), 12, IDNO);
    EXPECT_EQ(plans(), (QStringList{QStringLiteral("B1=11"), QStringLiteral("A1=9"), QStringLiteral("C1=11")})) << "none left to write";
    EXPECT_EQ(list.Plans.RecordCount(), 3);
}

TEST_P(ConsoleFormsTest, ForTheCurrentProductOnlyItsSetsAndPagesAreShown)
{
    const QString other = createAccountSet(QStringLiteral("Other"));
    // The first set has two editions and the menu G01. The second gets the same edition but no
    // menu entry, so the filter on G01 must drop it.
    for (const QString& sql : {QStringLiteral("INSERT INTO TAS135 (EditionNo, EditionSn) VALUES ('A.B.C.E', '8.1')"),
                               QStringLiteral("INSERT INTO TAS135 (EditionNo, EditionSn) VALUES ('A.B.D', '2.0')"),
                               QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('A.B.C.E菜单名称', '工业版')"),
                               QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('A.B.C.E菜单', 'G01')")})
        direct(acc, sql);
    direct(other, QStringLiteral("INSERT INTO TAS135 (EditionNo, EditionSn) VALUES ('A.B.C.E', '8.1')"));
    TClientAboutFrm about;
    about.Initialize();
    about.ArrangeAsSuiteManager();
    about.MenuFilter = QStringLiteral("G01");
    about.show();
    QApplication::processEvents();
    // Besides checking the filter, this leaves the list on its first row, which the following
    // field checks read.
    ASSERT_EQ(listed(about.dsSuiteResult, "suiteName"), QStringList{acc});
    EXPECT_EQ(about.dsSuiteResult.FieldByName(QStringLiteral("PrdName")).AsString(), u"工业版");
    EXPECT_EQ(about.dsSuiteResult.FieldByName(QStringLiteral("VersionInfo")).AsString(), u"[8.1]；[2.0]");
    EXPECT_EQ(about.dsSuiteResult.FieldByName(QStringLiteral("PrdNo")).AsString(), u"A.B.C.E");
    // Both pages must be hidden, while the one with the backup files stays.
    EXPECT_FALSE(about.PageControl1->isTabVisible(about.PageControl1->indexOf(about.TabSheet2)));
    EXPECT_FALSE(about.PageControl1->isTabVisible(about.PageControl1->indexOf(about.TabSheet6)));
    EXPECT_TRUE(about.PageControl1->isTabVisible(about.PageControl1->indexOf(about.TabSheet10)));
    EXPECT_FALSE(about.BitBtn10->isVisible());

    // A set in use is neither deleted nor switched: refused before anything is asked.
    RemoteConnOpen(RemoteConnection{QStringLiteral("DBConn"), QStringLiteral("{0THER-PR0CESS}*DBConn*1"), connectionStringOf(acc)});
    const qsizetype before = boxes.requests.size();
    about.Button8->click();
    // Exactly one more box means that the refusal came in place of a confirmation, not after it.
    ASSERT_EQ(boxes.requests.size(), before + 1);
    EXPECT_TRUE(boxes.requests.last().text.startsWith(u"有用户正在使用该账套，不能删除。")) << boxes.requests.last().text.toStdString();
    // The message alone would not prove that the set was spared, so the store is asked as well.
    EXPECT_TRUE(store->find(acc));
}

// Tests written with TEST_P need parameters supplied for their fixture before they run, so another
// fixture class needs an entry of its own.
ORVIA_BOTH_BACKENDS(ConsoleFormsTest);

} // namespace
} // namespace orvia::testing
