// The operator's desktop over a seeded account set and a real data server,
// offscreen: his objects by system, his own classes kept per operator and in
// his order, and objects added to a class that show there after the desktop
// is made anew.

#include "MainWindowFixture.h"
#include "tests/support/LogIn.h"
#include "app/desktop/TAddMyDeskObjectDlg.h"
#include "app/desktop/TPictrueMenu.h"
#include "app/desktop/TPictrueMenuSetDialog.h"
#include "app/desktop/TPictureMenuForm.h"
#include "modules/system/config/PictureMenuPage.h"
#include "app/desktop/TVQMain_ObjectSetForm.h"
#include "app/desktop/TVQMyDesktopForm.h"
#include "app/desktop/TVqViewPrdDescrDialog.h"
#include "app/desktop/TWelcomeForm.h"
#include "app/desktop/TvqUnionForm.h"
#include "app/desktop/TvqUnionPopupForm.h"
#include "framework/data/datamodules/TMenuData.h"
#include "app/mainwindow/TMainForm.h"
#include "framework/controls/TMenuModule.h"
#include "framework/controls/TMenuObject.h"
#include "framework/controls/TNavigationPanel.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QCursor>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

namespace orvia::testing {

// A bare form registered below under bill class TBC001, so a test can open the purchase receipt
// without a real bill behind it. Registration takes its staticMetaObject, which needs Q_OBJECT; as
// the class is declared in a .cpp, the moc output has to be included at the foot of the file.
class TDesktopTestForm : public TvqStandardForm {
    Q_OBJECT
public:
    // Q_INVOKABLE must stay: QMetaObject::newInstance finds a constructor only when it is marked
    // so, and the class is registered by its meta-object.
    Q_INVOKABLE explicit TDesktopTestForm(QWidget* parent = nullptr) : TvqStandardForm(parent) {}
    bool HasObjectNo() const override { return false; }
};

namespace {

// Adds to the seeded account set what the desktop tests share. SetUp opens no window: each test
// calls open() itself, after writing any rows the window must find when it starts.
class DesktopTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the skip state tested next and the database behind runSql
        // come from it.
        MainWindowFixture::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function alone, so without
        // this test the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // System 2 gets object 2201 and system 3 gets 2202, one each. Many numbers below rest on
        // this pairing, such as the single entry on the desktop and the two working steps of the
        // integrated page.
        runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (2201, '2', 1), (2202, '3', 1)"));
        // Another operator's class, which is his alone.
        runSql(QStringLiteral("INSERT INTO TAF347 (LoginID, ClsNo, ClsName) VALUES (3, 900, '别人的分类')"));
        // Object 2201 is one that login 2 may use as well, so his rights cannot be what keeps this
        // class off his desktop; only the login can.
        runSql(QStringLiteral("INSERT INTO TAF348 (LoginID, ClsNo, ObjectNo) VALUES (3, 900, 2201)"));
        RegisterBillClass(QStringLiteral("TBC001"), &TDesktopTestForm::staticMetaObject);
    }

    // Flattens the desktop to object numbers, module by module in display order. Callers compare
    // whole lists, so a wrong order or a double entry fails as surely as a missing object.
    static QList<int> entries(const TVQMyDesktopForm& desktop)
    {
        QList<int> out;
        for (TMenuModule* m : desktop.Modules())
            for (const TMenuEntry& e : m->Entries()) out << e.ObjectNo;
        return out;
    }

};

// Follows a class from its making on the live desktop, through the dialog that fills it, to a
// second desktop form. The two forms share the database and the menu data but no widgets, so what
// the second one shows of the class was really stored.
TEST_P(DesktopTest, AnObjectAddedToAClassShowsThereAfterTheDesktopIsMadeAgainAndOnlyForHisLogin)
{
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    TVQMyDesktopForm* desktop = m.DesktopForm();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->CurrentClass(), TVQMyDesktopForm::MyObjects);
    EXPECT_EQ(entries(*desktop), QList<int>{seed::seeded::PurchaseReceiptObject}) << "only what the server lets him use";
    EXPECT_EQ(desktop->ClassNames(), QStringList{QStringLiteral("我的对象")}) << "another operator's class is not his";

    // The returned text is the key of the new class. The dialog and SelectClass both take it, so
    // an empty one would make the rest of the test meaningless.
    const QString cls = desktop->AppendClass(QStringLiteral("常用单据"));
    EXPECT_FALSE(cls.isEmpty());
    {
        TAddMyDeskObjectDlg add;
        add.setDataModule(dm.get());
        add.Prepare(2, cls, m.MenuData(), true);
        EXPECT_EQ(add.CandidateNames(), QStringList{QStringLiteral("进货单")});
        // Selecting moves the candidate over inside the dialog; the row in TAF348 is written by
        // the OK handler that follows.
        add.actSelectAllExecute();
        EXPECT_EQ(add.SelectedNames(), QStringList{QStringLiteral("进货单")});
        // The dialog is not shown here. Calling the handler directly avoids a modal loop, and the
        // outcome is read from ModalResult.
        add.BtnOKClick();
        EXPECT_EQ(add.ModalResult(), mrOk);
        // The class now holds it: adding offers it no more, taking out offers only it.
        add.Prepare(2, cls, m.MenuData(), true);
        EXPECT_TRUE(add.CandidateNames().isEmpty());
        // click() emits clicked as a user's press does, whereas setChecked would emit toggled
        // alone and miss a handler bound to clicked.
        add.chkUnAdd->click();
        EXPECT_EQ(add.CandidateNames(), QStringList{QStringLiteral("进货单")});
    }

    // The desktop made anew, as after the next login.
    TVQMyDesktopForm again;
    again.setDataModule(dm.get());
    // This desktop is not made by the main window, so it must be told where an object's action is
    // found, and before InitDesktop builds the entries. Capturing m by reference holds because the
    // fixture owns the window and it outlives this local form.
    again.ActionOf = [&m](int objectNo) -> QAction* { return m.ObjectAction(objectNo); };
    again.InitDesktop(m.MenuData());
    // No order has been saved for him yet, and the new class then stands above 我的对象. The order
    // test below shows how a saved order changes that.
    EXPECT_EQ(again.ClassNames(), (QStringList{QStringLiteral("常用单据"), QStringLiteral("我的对象")}));
    again.SelectClass(cls);
    EXPECT_EQ(again.Label1->text(), u"常用单据");
    EXPECT_EQ(entries(again), QList<int>{seed::seeded::PurchaseReceiptObject});
    // The form is not shown, so isVisible() would be false whatever the class. isVisibleTo asks
    // whether the button would appear if the form did.
    EXPECT_TRUE(again.btnAddObject->isVisibleTo(&again)) << "a class of his own takes objects";
    TMenuObject* entry = again.Modules().value(0)->Entry(seed::seeded::PurchaseReceiptObject);
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry->Label(), Qt::LeftButton);
    ASSERT_NE(m.GetCurrentForm(), nullptr);
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, seed::seeded::PurchaseReceiptObject) << "the entry opens the object as a tab";
    // One row for login 2: the dialog stored the object once, and reading the class into a second
    // desktop wrote nothing more. The row of login 3 stays outside the count.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAF348 WHERE LoginID = 2")), u"1");
}

TEST_P(DesktopTest, TheClassListIsANavigationColumnWithTheCommonObjectsAtItsFootAndMyObjectsOffersARightsApplication)
{
    // ID 2 goes in before ID 1, so the expected order 入库, 发票, 常用菜单, 再入库 can come only from sorting
    // by ID. ObjectNo is text because it may name a main window function instead of an object, and
    // 2201 stands twice to show that each row gets its own label.
    runSql(QStringLiteral("INSERT INTO TAS176 (ID, ObjectNo, ListName) VALUES (2, '2202', '发票'), (1, '2201', '入库'), "
                          "(3, 'ActCommMenu', '常用菜单'), (4, '2201', '再入库')"));
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    TVQMyDesktopForm* desktop = m.DesktopForm();
    ASSERT_NE(desktop, nullptr);
    // The desktop must really be on screen for this test: isVisible() and the label coordinates
    // checked further down mean nothing before the form is shown and laid out.
    m.ActivateForm(desktop);
    QCoreApplication::processEvents();
    const QString cls = desktop->AppendClass(QStringLiteral("常用单据"));
    // Given a class key, the reload also selects that class, as the checks on CurrentClass and the
    // highlight show.
    desktop->LoadClassPanel(cls);
    ASSERT_NE(desktop->NavigationPanel, nullptr);
    EXPECT_EQ(desktop->NavigationPanel->UpperRows().size(), 2);
    EXPECT_EQ(desktop->CurrentClass(), cls);
    EXPECT_TRUE(desktop->NavigationPanel->IsHighlighted(cls));
    EXPECT_FALSE(desktop->StnApplyPope->isVisibleTo(desktop)) << "a class of his own: no rights application";
    // The label's object name ends in the class key, so -1 here is the key of MyObjects.
    QTest::mouseClick(desktop->NavigationPanel->findChild<QLabel*>(QStringLiteral("NavigationLabel-1")), Qt::LeftButton);
    EXPECT_EQ(desktop->CurrentClass(), TVQMyDesktopForm::MyObjects);
    EXPECT_EQ(desktop->Label1->text(), u"我的对象");
    // Looked up again instead of kept: if the first click had rebuilt the panel, a pointer held
    // from before it would dangle.
    QTest::mouseClick(desktop->NavigationPanel->findChild<QLabel*>(QStringLiteral("NavigationLabel-1")), Qt::LeftButton);
    EXPECT_EQ(desktop->CurrentClass(), TVQMyDesktopForm::MyObjects) << "a second click keeps the class";
    ASSERT_TRUE(desktop->StnApplyPope->isVisible());
    EXPECT_EQ(desktop->StnApplyPope->text(), u"权限申请");
    int applications = 0;
    // Takes the place of the real application so that a click merely counts. The lambda refers to
    // a local, so nothing may press the button once the test body has ended.
    desktop->ApplyForRights = [&] { ++applications; };
    desktop->StnApplyPope->click();
    EXPECT_EQ(applications, 1);

    // The common objects in their order, three a row; a click runs the object as the menu would.
    const QList<QLabel*> labels = desktop->CommonObjectLabels();
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0]->text(), u"入库");
    EXPECT_EQ(labels[1]->text(), u"发票");
    EXPECT_EQ(labels[2]->text(), u"常用菜单");
    EXPECT_EQ(labels[0]->toolTip(), u"进货单");
    EXPECT_EQ(labels[2]->toolTip(), u"设置常用菜单") << "a function of the main window by its mark";
    // With three labels a row, index 3 falls in column 0 of row 1: the same x as label 0 and one
    // row height of 30 further down.
    EXPECT_EQ(labels[3]->y(), labels[0]->y() + 30) << "the fourth starts a second row";
    EXPECT_EQ(labels[3]->x(), labels[0]->x());
    // Four labels at three a row need two rows, and 2 * 30 gives 60. The panel's height follows
    // the number of rows.
    EXPECT_EQ(desktop->panObject->height(), 60);
    EXPECT_TRUE(labels[0]->isVisible());
    QTest::mouseClick(labels[0], Qt::LeftButton);
    ASSERT_NE(m.GetCurrentForm(), nullptr);
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, seed::seeded::PurchaseReceiptObject);
    m.ConfirmClose = false;
}

TEST_P(DesktopTest, TheClassesKeepHisOrderAndMyObjectsCanBeNeitherChangedNorDeleted)
{
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    TVQMyDesktopForm& desktop = *m.DesktopForm();
    const QString a = desktop.AppendClass(QStringLiteral("甲"));
    const QString b = desktop.AppendClass(QStringLiteral("乙"));
    // The list is given from top to bottom. Saving writes the setting, and the LoadClassPanel
    // after it makes the names come from what was stored.
    desktop.SaveClassOrder({TVQMyDesktopForm::MyObjects, b, a});
    desktop.LoadClassPanel();
    EXPECT_EQ(desktop.ClassNames(), (QStringList{QStringLiteral("我的对象"), QStringLiteral("乙"), QStringLiteral("甲")}));
    // The keys are joined with commas in the reverse of the display order. Shown as 我的对象, 乙, 甲,
    // they are stored as the key of 甲, that of 乙, then that of MyObjects. A reader has to turn the
    // list round again.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 31 AND HandlerNo = '2'")),
              QStringList({a, b, TVQMyDesktopForm::MyObjects}).join(u','))
        << "stored from the bottom up";

    desktop.SelectClass(TVQMyDesktopForm::MyObjects);
    // Emptied so that requests[0] and requests[1] belong to the two calls that follow and not to
    // some earlier message.
    boxes.requests.clear();
    desktop.ActEditClsExecute();
    desktop.ActDeleteClsExecute();
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, u"“我的对象”分类不能修改！");
    EXPECT_EQ(boxes.requests[1].text, u"“我的对象”分类不能删除！");

    // Written straight to the table so that the class to be deleted has a member. If the deletion
    // left members behind, the count below would be 1.
    runSql(QStringLiteral("INSERT INTO TAF348 (LoginID, ClsNo, ObjectNo) VALUES (2, %1, 2201)").arg(b));
    desktop.SelectClass(b);
    // The deletion asks first, so the answer has to be queued before the call; the box takes it
    // from here instead of waiting for a user.
    boxes.answers = {IDYES};
    desktop.ActDeleteClsExecute();
    EXPECT_EQ(desktop.ClassNames(), (QStringList{QStringLiteral("我的对象"), QStringLiteral("甲")}));
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAF348 WHERE LoginID = 2")), u"0") << "its members go with it";

    // The type boxes exclude each other; only bills leaves his one bill.
    desktop.SelectClass(TVQMyDesktopForm::MyObjects);
    // His one object is a bill, so showing reports alone leaves no entry. The click on showBill
    // then has to untick this box by itself, or the bill would stay hidden.
    desktop.showReport->click();
    EXPECT_TRUE(entries(desktop).isEmpty());
    desktop.showBill->click();
    EXPECT_FALSE(desktop.showReport->isChecked());
    EXPECT_EQ(entries(desktop), QList<int>{seed::seeded::PurchaseReceiptObject});
}

TEST_P(DesktopTest, TheSuperUserAndAnOperatorWithoutObjectsGetNoDesktop)
{
    EXPECT_EQ(open(QStringLiteral("admin"), SuperUserPassword).DesktopForm(), nullptr);
    // Destroys the first window before another operator logs in. References obtained from the
    // earlier open() are dead from here on.
    main.reset();
    // Narrows login 2 to system 3. Its one object, 2202, is not his to use, so no object is left
    // for a desktop although the login itself still works.
    runSql(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = '3' WHERE LoginID = 2"));
    TMainForm& narrow = open(QStringLiteral("caigou"), seededPassword(2));
    EXPECT_EQ(narrow.DesktopForm(), nullptr);
    EXPECT_FALSE(narrow.HasDesktop());
    EXPECT_EQ(narrow.Tabs().size(), 1) << "the system page only";
}

// ---------------------------------------------------------------- the picture menu

TEST_P(DesktopTest, TheStartStopWindowGetsThePictureMenuOfTheProduct)
{
    // The returned window is not needed, but opening it is: the page created below depends on the
    // menu the main window hands over.
    open(QStringLiteral("caigou"), seededPassword(2));
    QWidget host;
    auto page = modules::system::CreatePictureMenuPage(&host, *dm);
    ASSERT_NE(page, nullptr) << "the main window hands the menu over";
    EXPECT_EQ(page->Widget()->parentWidget(), &host);
    ASSERT_TRUE(page->HasNodes());
    QStringList shown;
    page->OnNodeChange = [&](const QString& node) { shown << node; };
    page->ShowNode(QStringLiteral("NOPAGE"));
    EXPECT_EQ(page->CurrentNode(), QStringLiteral("0")) << "a node that is no page shows the top page";
}

// Tests the pop-up without a click: its entries, the rights callback, the closing by the pointer
// watch, and finally the placing rule with fixed rectangles.
TEST_P(DesktopTest, PointingAtASystemButtonPopsUpItsObjectsWhichCloseWhenThePointerLeavesBoth)
{
    // Relates 2202 to 2201, and so system 3 to system 2. The empty line list below is then due to
    // the account set's setting and not to a lack of anything to draw.
    runSql(QStringLiteral("INSERT INTO TAS093 (ObjectNo, HandleNo, ParentBlNo) VALUES (2202, '301', 2201)"));
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    TPictureMenuForm* page = m.ShowPictureMenu();
    ASSERT_NE(page, nullptr);
    TPictrueMenu& menu = *page->Menu;
    EXPECT_TRUE(menu.PageLines().empty()) << "systems not related on the picture menu: no lines in the custom layout";
    {
        TPictrueMenuSetDialog dialog(menu, &dm->DBConn, TMenuData::SystemCondition(*dm, QStringLiteral("SysNo")), QString(),
                                     QStringLiteral("系统菜单"));
        // The dialog has not been shown, so isVisible() would prove nothing. isHidden() tells
        // whether the check box itself was hidden.
        EXPECT_TRUE(dialog.HideLineCheckBox->isHidden()) << "no lines to hide";
    }
    QList<int> rightsAsked;
    menu.OnShowRights = [&](const QList<int>& objects) { rightsAsked = objects; };
    const QRect purchase = menu.ButtonRect(QStringLiteral("2"));
    QTest::mouseMove(&menu, purchase.center());
    QMenu* objects = menu.ObjectMenu();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->isVisible()) << "pointing is enough";
    QStringList names;
    // Separators are actions too, with no text, and would put blank names into the comparison.
    for (QAction* a : objects->actions())
        if (!a->isSeparator()) names << a->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("进货单"), QStringLiteral("查看权限")}));
    EXPECT_GE(objects->width(), purchase.width());
    // Triggering the action, unlike clicking the entry, does not close the menu. It has to stay
    // open here, or the closing check below would pass without the watch doing anything.
    objects->findChild<QAction*>(QStringLiteral("ShowRights"))->trigger();
    EXPECT_EQ(rightsAsked, QList<int>{seed::seeded::PurchaseReceiptObject});
    EXPECT_EQ(m.GetCurrentForm(), page) << "pointing opens nothing";

    // Far from the button and the menu, the watch closes it.
    QCursor::setPos(menu.mapToGlobal(QPoint(5, 5)));
    // Some platforms do not let a program move the pointer. There the watch would still see the
    // old place, so the closing is checked only if the pointer really arrived.
    if (QCursor::pos() == menu.mapToGlobal(QPoint(5, 5))) {
        // qWait runs the event loop while it waits, which a plain sleep would not, and the watch
        // needs that loop to notice the pointer.
        QTest::qWait(250);
        EXPECT_FALSE(objects->isVisible());
    }

    // The menu stands below the button, and above it near the foot of the screen.
    const QRect screen(0, 0, 1000, 700);
    // There is room below: 100 + 48 is the first row under the button, and one pixel more gives
    // 149. The menu would end near 229, far above the foot at 700.
    EXPECT_EQ(TPictrueMenu::ObjectMenuPlace(QRect(100, 100, 128, 48), QSize(150, 80), screen), QPoint(100, 149));
    // Below, the menu would start at 649 and reach 729, past 700. So it goes above: 600 - 80 + 1 =
    // 521.
    EXPECT_EQ(TPictrueMenu::ObjectMenuPlace(QRect(100, 600, 128, 48), QSize(150, 80), screen), QPoint(100, 521));
    // At x = 900 a menu 150 wide would run past the right edge. It is pushed left from the last
    // column, 999, to 999 - 150 - 1 = 848.
    EXPECT_EQ(TPictrueMenu::ObjectMenuPlace(QRect(900, 100, 128, 48), QSize(150, 80), screen).x(), 1000 - 1 - 150 - 1);
}

// Takes the layout through its whole cycle: dragged and dropped without saving, dragged and saved,
// read back by the caller, reset to the standard place, then the line itself reshaped and hidden.
// Each stage builds on the database state left by the one before, so their order matters.
TEST_P(DesktopTest, AMovedButtonIsSavedAndDrawnThereWithItsRelationLineFollowingAndButtonsWithoutRightsDisabled)
{
    // Sales invoices are made from purchase receipts: a line from 采购管理 to 销售管理,
    // which the account set relates on its picture menu.
    runSql(QStringLiteral("INSERT INTO TAS093 (ObjectNo, HandleNo, ParentBlNo) VALUES (2202, '301', 2201)"));
    // The account set may already hold a row for this key, so it is removed first and the value 1
    // is the one found. The setting is written before the window opens.
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'GraphiMenuSysRela'"));
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('GraphiMenuSysRela', '1')"));
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    TPictureMenuForm* page = m.ShowPictureMenu();
    ASSERT_NE(page, nullptr);
    TPictrueMenu& menu = *page->Menu;
    EXPECT_EQ(menu.CurrNodeNo(), u"0");
    EXPECT_EQ(menu.ButtonRect(QStringLiteral("2")).topLeft(), QPoint(330, 150)) << "the seed's place";
    EXPECT_FALSE(menu.CurrentPage()->Button(QStringLiteral("2"))->Picture.isNull()) << "the seed's picture";
    // Usable follows the rights on the objects behind a button. System 2 holds 2201, which he may
    // open; system 3 holds just 2202, which he may not.
    EXPECT_TRUE(menu.CurrentPage()->Button(QStringLiteral("2"))->Usable);
    EXPECT_FALSE(menu.CurrentPage()->Button(QStringLiteral("3"))->Usable) << "he may open no object of 销售管理";
    menu.ExecuteButton(QStringLiteral("3"));
    EXPECT_EQ(m.GetCurrentForm(), page) << "a disabled button opens nothing";
    menu.ExecuteButton(QStringLiteral("2"));
    ASSERT_NE(m.GetCurrentForm(), nullptr);
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, seed::seeded::PurchaseReceiptObject) << "its one object opens at once";

    // Each element pairs a line's description with the segment drawn for it. The direction is that
    // of the making: from system 2, which holds the receipt, to system 3, which holds the invoice
    // made from it.
    const auto lines = menu.PageLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first.FromButton, u"2");
    EXPECT_EQ(lines[0].first.ToButton, u"3");

    TADOConnection& conn = dm->DBConn;
    // A condition on column SysNo, shared by the four layout dialogs below so that they all edit
    // the same choice of systems.
    const QString systems = TMenuData::SystemCondition(*dm, QStringLiteral("SysNo"));
    {
        // Dragged and cancelled: nothing is written.
        TPictrueMenuSetDialog dialog(menu, &conn, systems, QString(), QStringLiteral("系统菜单"));
        // The dialog has a menu widget of its own, so the drag changes nothing in the caller's
        // menu, and leaving the block without pressing BitBtn1 drops the move.
        const QPoint from = dialog.Menu->ButtonRect(QStringLiteral("2")).center();
        QTest::mousePress(dialog.Menu, Qt::LeftButton, {}, from);
        QTest::mouseMove(dialog.Menu, from + QPoint(40, 40));
        QTest::mouseRelease(dialog.Menu, Qt::LeftButton, {}, from + QPoint(40, 40));
    }
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAS079 WHERE CustomPosition IS NOT NULL")), u"0");

    TPictrueMenuSetDialog dialog(menu, &conn, systems, QString(), QStringLiteral("系统菜单"));
    TPictrueMenu& edit = *dialog.Menu;
    EXPECT_TRUE(edit.EditMode());
    const QPoint from = edit.ButtonRect(QStringLiteral("2")).center();
    QTest::mousePress(&edit, Qt::LeftButton, {}, from);
    // A stop on the way shows that the place is reckoned from the press and not added up move by
    // move. Added up, x would be 330 + 30 + 57 = 417 and snap to 420 instead of 390.
    QTest::mouseMove(&edit, from + QPoint(30, 10));
    QTest::mouseMove(&edit, from + QPoint(57, 23));
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, from + QPoint(57, 23));
    // The place is rounded to the nearest ten: 330 + 57 = 387 becomes 390, and 150 + 23 = 173
    // becomes 170.
    EXPECT_EQ(edit.ButtonRect(QStringLiteral("2")).topLeft(), QPoint(390, 170)) << "snapped to the grid";
    const auto moved = edit.PageLines();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].second.p1(), edit.ButtonRect(QStringLiteral("2")).center()) << "the line follows its start";
    EXPECT_EQ(moved[0].second.p2(), edit.ButtonRect(QStringLiteral("3")).center());
    dialog.BitBtn1->click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT CustomPosition FROM TAS079 WHERE SysNo = '2'")), u"390,170");
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT PositionNo FROM TAS079 WHERE SysNo = '2'")), u"330,150") << "the standard place stays";
    // Saving writes a custom place for the moved button alone; the others keep NULL and go on
    // using PositionNo.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAS079 WHERE CustomPosition IS NOT NULL")), u"1");

    // The caller reads it again and draws the button there; one without a picture shows its caption in a frame.
    runSql(QStringLiteral("UPDATE TAS079 SET ButtonPicture = NULL WHERE SysNo = '3'"));
    // The caller's menu still holds what it read earlier. Both the saved place and the picture
    // just removed reach it through this call.
    menu.Reload();
    EXPECT_EQ(menu.ButtonRect(QStringLiteral("2")).topLeft(), QPoint(390, 170));
    EXPECT_TRUE(menu.CurrentPage()->Button(QStringLiteral("3"))->Picture.isNull());
    const QImage drawn = menu.CurBitmap();
    const QRect frame = menu.ButtonRect(QStringLiteral("3"));
    // Two points on the top edge, 10 and 20 pixels in, have the same red value, as on a continuous
    // line. The next check rules out that both are merely the white background.
    EXPECT_EQ(drawn.pixelColor(frame.left() + 10, frame.top()).red(), drawn.pixelColor(frame.left() + 20, frame.top()).red());
    EXPECT_NE(drawn.pixelColor(frame.left() + 10, frame.top()), QColor(Qt::white)) << "the frame is drawn";

    // "原始位置" and "确定" put it back and clear the custom place.
    TPictrueMenuSetDialog reset(menu, &conn, systems, QString(), QStringLiteral("系统菜单"));
    // Moves the buttons back inside the dialog; the database changes with BitBtn1 below.
    reset.BitBtn2->click();
    EXPECT_EQ(reset.Menu->ButtonRect(QStringLiteral("2")).topLeft(), QPoint(330, 150));
    reset.BitBtn1->click();
    // Back at its standard place the button gets NULL again, not a copy of 330,150, so it would
    // follow a later change of PositionNo.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAS079 WHERE CustomPosition IS NOT NULL")), u"0");

    // A line is picked by a press beside the buttons, bent and hidden; the
    // layout is kept with both its buttons, and the menu no longer draws it.
    TPictrueMenuSetDialog shape(menu, &conn, systems, QString(), QStringLiteral("系统菜单"));
    ASSERT_TRUE(shape.PanelLineStyle->isVisibleTo(&shape)) << "the account set relates its systems";
    // Halfway between the two centres lies on the straight line. It is reckoned from the dialog's
    // own buttons, so the press hits the line wherever they happen to stand.
    const QPoint mid = (shape.Menu->ButtonRect(QStringLiteral("2")).center() + shape.Menu->ButtonRect(QStringLiteral("3")).center()) / 2;
    QTest::mousePress(shape.Menu, Qt::LeftButton, {}, mid);
    QTest::mouseRelease(shape.Menu, Qt::LeftButton, {}, mid);
    ASSERT_NE(shape.Menu->SelectedLine(), nullptr);
    shape.findChild<QToolButton*>(QStringLiteral("ToolButton2"))->click();
    EXPECT_EQ(shape.Menu->SelectedLine()->Style, 2);
    const QRect a = shape.Menu->ButtonRect(QStringLiteral("2")), b = shape.Menu->ButtonRect(QStringLiteral("3"));
    // The route runs from centre to centre by way of the point with the target's x and the start's
    // y. Centres at (100,50) and (300,200), for example, would give (100,50), (300,50), (300,200).
    EXPECT_EQ(shape.Menu->SelectedLine()->Route(a, b), QPolygon({a.center(), {b.center().x(), a.center().y()}, b.center()}))
        << "one bend, horizontal first";
    EXPECT_EQ(shape.SetLineVisBtn->toolTip(), u"隐藏线条");
    shape.SetLineVisBtn->click();
    EXPECT_FALSE(shape.Menu->SelectedLineVisible());
    // Called by hand so the test need not wait for the timer. The tip names what the next click
    // will do, so it changes to 显示线条 once the line is hidden.
    shape.StateTimerTimer();
    EXPECT_EQ(shape.SetLineVisBtn->toolTip(), u"显示线条");
    shape.resize(960, 620);
    saveScreenshot(&shape, QStringLiteral("picture-menu-layout-lines"));
    shape.BitBtn1->click();
    for (const char* sys : {"2", "3"}) {
        // The same line is stored in the rows of both systems, and From_ButtonNo is 2 in each, so
        // the direction survives in the row of the target too. Each attribute is searched for by
        // itself, which leaves their order free.
        const QString layout =
            scalarText(acc, QStringLiteral("SELECT CustomLineLayOut FROM TAS079 WHERE SysNo = '%1'").arg(QString::fromLatin1(sys)));
        EXPECT_TRUE(layout.contains(QStringLiteral("From_ButtonNo=\"2\""))) << layout.toStdString();
        EXPECT_TRUE(layout.contains(QStringLiteral("LineVisible=\"False\"")));
        EXPECT_TRUE(layout.contains(QStringLiteral("LineStyle=\"2\"")));
    }
    menu.Reload();
    // A hidden line stays in the list with Shown false and keeps its style. Code that draws must
    // look at Shown and may not take the size of the list for the number of visible lines.
    ASSERT_EQ(menu.PageLines().size(), 1u);
    EXPECT_FALSE(menu.PageLines()[0].first.Shown);
    EXPECT_EQ(menu.PageLines()[0].first.Style, 2);
}

// Buttons of their own (TAS079 rows that are no system) on the pages: one
// offers the objects of its bill kinds, one raises a system, one a document,
// one shows a note; a closed system is never a page; a hidden one is neither
// drawn nor hit. A system whose row takes its sub-page in shows no button:
// what lay on its page stands on the page above.
TEST_P(DesktopTest, ButtonsOfTheirOwnOfferBillKindsRaiseSystemsAndDocumentsShowNotesAndASubPageIsTakenIn)
{
    // LinkType decides how LinkObjectList is read: for 1 it lists bill kinds, for 4 it names a
    // document, for 5 it is the text of the note. Types 3 and 7 leave it empty here. ParentNo is
    // the page a button stands on, so S7 alone lies on the page of system 2.
    runSql(QStringLiteral(
        "INSERT INTO TAS079 (SysNo, ParentNo, NodeName, ButtonType, LinkType, LinkObjectList, PositionNo, LableFont, Visible) VALUES "
        "('B1', '0', '进货', 2, 1, 'tst004, TBC001', '110,300', 'Size=14;Color=255;Style=[fsBold,fsItalic]', 1), "
        "('S3', '0', '到销售', 2, 3, NULL, '330,300', NULL, 1), "
        "('D4', '0', '手册', 2, 4, 'DOC1', '550,300', NULL, 1), "
        "('N5', '0', '说明', 2, 5, '先做采购再做销售', '550,360', NULL, 1), "
        "('H4', '0', '隐藏', 2, 4, 'DOC2', '10,10', NULL, 0), "
        "('S7', '2', '关闭的', 2, 7, NULL, '110,150', NULL, 1)"));
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    TPictureMenuForm* page = m.ShowPictureMenu();
    ASSERT_NE(page, nullptr);
    TPictrueMenu& menu = *page->Menu;
    ASSERT_EQ(menu.CurrNodeNo(), u"0");
    TMenuNodeStruct& top = *menu.CurrentPage();
    ASSERT_NE(top.Button(QStringLiteral("B1")), nullptr);
    EXPECT_EQ(menu.ButtonRect(QStringLiteral("B1")).topLeft(), QPoint(110, 300));
    EXPECT_EQ(top.Button(QStringLiteral("2"))->LinkType, int(ltPage)) << "a system with a button on it leads to its page";

    // By bill kind: the kinds in the list's order, whatever their case; he may open only one, which opens at once.
    QStringList names;
    // Name and enabled state are joined into one text, so a single comparison covers order,
    // presence and rights.
    for (QAction* a : menu.BuildObjectMenu(*top.Button(QStringLiteral("B1")))->actions())
        if (!a->isSeparator()) names << a->objectName() + u':' + QString::number(a->isEnabled());
    // tst004 comes first in the list, so 2202 stands before 2201 although its number is higher. An
    // object he may not open is still listed, but disabled.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Object2202:0"), QStringLiteral("Object%1:1").arg(seed::seeded::PurchaseReceiptObject),
                                  QStringLiteral("ShowRights:1")}));
    // The window greys entries before the menu shows (a test's hook here); the rights entry stays.
    EXPECT_TRUE(bool(menu.OnBeforeVisMenu)) << "the window's";
    // Replaces the window's hook with one that disables every action it is handed, so an entry
    // that is still enabled afterwards owes that to the menu. It is taken out again below, or
    // later menus would be greyed too.
    menu.OnBeforeVisMenu = [](QMenu* objects) {
        for (QAction* a : objects->actions()) a->setEnabled(false);
    };
    menu.PopupObjectMenu(*top.Button(QStringLiteral("B1")));
    ASSERT_NE(menu.ObjectMenu(), nullptr);
    EXPECT_FALSE(menu.ObjectMenu()->findChild<QAction*>(QStringLiteral("Object%1").arg(seed::seeded::PurchaseReceiptObject))->isEnabled());
    EXPECT_TRUE(menu.ObjectMenu()->findChild<QAction*>(QStringLiteral("ShowRights"))->isEnabled());
    menu.ObjectMenu()->close();
    menu.OnBeforeVisMenu = nullptr;
    menu.ExecuteButton(QStringLiteral("B1"));
    ASSERT_NE(m.GetCurrentForm(), nullptr);
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, seed::seeded::PurchaseReceiptObject);
    // Closes the tab just opened, since the checks that follow work with the picture menu again.
    m.GetCurrentForm()->close();
    QCoreApplication::processEvents();

    // The caption's font as stored.
    const TPictureMenuData::TStoredFont font =
        TPictureMenuData::ParseFont(top.Button(QStringLiteral("B1"))->LableFont, QFont(), Qt::black);
    EXPECT_EQ(font.font.pointSize(), 14);
    EXPECT_TRUE(font.font.bold() && font.font.italic() && !font.font.underline());
    // The stored number has red in its lowest byte, so 255 is pure red. Read as an RRGGBB value it
    // would be blue.
    EXPECT_EQ(font.colour, QColor(255, 0, 0));
    // Parts that cannot be used leave the default alone: the family becomes Sans, while the size
    // stays at the 9 of the font passed in.
    EXPECT_EQ(TPictureMenuData::ParseFont(QStringLiteral("Name=Sans;Size=x;Height=3"), QFont(QStringLiteral("Serif"), 9), Qt::blue).font,
              QFont(QStringLiteral("Sans"), 9))
        << "a size that is no number and unknown keys are passed over";

    // A system of the top page is the window's; a document is the caller's; a hidden button does nothing.
    QStringList raised;
    menu.OnLinkSystem = [&](const QString& no, const QString& caption) { raised << u"system " + no + u' ' + caption; };
    menu.OnLinkDoc = [&](const QString& no, const QString& doc) { raised << u"doc " + no + u' ' + doc; };
    menu.ExecuteButton(QStringLiteral("S3"));
    menu.ExecuteButton(QStringLiteral("D4"));
    menu.ExecuteButton(QStringLiteral("H4"));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.ButtonRect(QStringLiteral("H4")).center());
    // Two entries and no more: nothing came from H4, whether it was executed by its number or
    // clicked where it would stand.
    EXPECT_EQ(raised, (QStringList{QStringLiteral("system S3 到销售"), QStringLiteral("doc D4 DOC1")}));
    EXPECT_EQ(menu.CurBitmap().pixelColor(menu.ButtonRect(QStringLiteral("H4")).center()), QColor(Qt::white)) << "not drawn";

    // A note shows its text on pointing, and pops up no menu.
    // (From elsewhere: a move to where the pointer already is tells nothing.)
    QTest::mouseMove(&menu, QPoint(2, 2));
    QTest::mouseMove(&menu, menu.ButtonRect(QStringLiteral("N5")).center());
    // A tooltip appears after a delay, so the loop polls for up to 150 * 20 ms = 3 seconds and
    // stops as soon as the text is there.
    for (int i = 0; i < 150 && QToolTip::text() != u"先做采购再做销售"; ++i) QTest::qWait(20);
    EXPECT_EQ(QToolTip::text(), u"先做采购再做销售");
    // Either no object menu was made, or the one from the earlier pop-up is still there but
    // closed. Both are in order.
    EXPECT_FALSE(menu.ObjectMenu() && menu.ObjectMenu()->isVisible());

    // A closed system is no page; below the top page it is chosen.
    menu.ShowNode(QStringLiteral("2"));
    ASSERT_EQ(menu.CurrNodeNo(), u"2");
    EXPECT_TRUE(menu.IsNodeClosed(QStringLiteral("S7")));
    menu.ShowNode(QStringLiteral("S7"));
    EXPECT_EQ(menu.GetCurrentNodeNo(), u"2") << "refused: the page stays";
    QStringList changes;
    // Set after the two ShowNode calls, so the log holds just the choice made by pressing the
    // button.
    menu.OnNodeChange = [&](const QString& no, const QString& name) { changes << no + u' ' + name; };
    menu.ExecuteButton(QStringLiteral("S7"));
    EXPECT_EQ(changes, QStringList{QStringLiteral("S7 关闭的")});
    // Two numbers part here. CurrNodeNo is the node that was chosen and becomes S7;
    // GetCurrentNodeNo is the page being shown and stays 2, since a closed system has no page to
    // show.
    EXPECT_EQ(menu.CurrNodeNo(), u"S7");
    EXPECT_EQ(menu.Caption(), u"关闭的");
    EXPECT_EQ(menu.GetCurrentNodeNo(), u"2");
    EXPECT_TRUE(raised.size() == 2) << "not the window's: it is not on the top page";

    // 采购管理 takes its sub-page in: its button goes, what lay on its page stands on the top page.
    runSql(QStringLiteral("INSERT INTO TAF201 (SysNo, SysCode, SysName, ParentSysNo, NoPath, ListSn, PrdNo, StopUseState, IfDisplayInMenu) "
                          "SELECT '21', 'CGDH', '采购订货', '2', '/2/21/', 9, PrdNo, 1, 1 FROM TAF201 WHERE SysNo = '2'"));
    // With IfUnderlingIn set, page 2 is merged into its parent, page 0. Both its new subsystem 21
    // and its button S7 move up, and no page 2 remains.
    runSql(QStringLiteral("UPDATE TAS079 SET IfUnderlingIn = 1 WHERE SysNo = '2'"));
    menu.Reload();
    ASSERT_EQ(menu.GetCurrentNodeNo(), u"0") << "the page that was shown is gone";
    // Fetched anew after the Reload; the earlier reference top is not used beyond that call.
    TMenuNodeStruct& taken = *menu.CurrentPage();
    ASSERT_NE(taken.Button(QStringLiteral("21")), nullptr);
    ASSERT_NE(taken.Button(QStringLiteral("S7")), nullptr);
    // The button of the system taken in stays in the page's data and is merely not visible, so
    // looking it up still gives a button and not null.
    EXPECT_FALSE(taken.Button(QStringLiteral("2"))->Visible);
    EXPECT_EQ(menu.Data().Page(QStringLiteral("2")), nullptr);
}

// ---------------------------------------------------------------- the integrated page

TEST_P(DesktopTest, TheIntegratedPageWalksTheSeedsSystemsInOrderAndKeepsTheDoneMarks)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TvqUnionForm* page = m.ShowBuildMenu();
    ASSERT_NE(page, nullptr);
    QStringList steps;
    for (QLabel* l : page->StepLabels()) steps << l->text();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("1、采购管理"), QStringLiteral("2、销售管理"), QStringLiteral("3、实施完成")}))
        << "系统管理 holds no object and gets no step";
    QList<int> walked;
    // A click replaces the modules on the page, while the loop goes on using the step labels. So
    // choosing a step must not rebuild the labels themselves.
    for (QLabel* l : page->StepLabels()) {
        page->StepLabelClick(l);
        for (TMenuModule* module : page->Modules())
            for (const TMenuEntry& e : module->Entries()) walked << e.ObjectNo;
    }
    EXPECT_EQ(walked, (QList<int>{2201, 2202}));
    EXPECT_TRUE(page->PanSetAllFinish->isVisibleTo(page)) << "the last step is the finish page";
    EXPECT_TRUE(m.ImplementationUnfinished());

    // An entry's pop-up marks it done; twice leaves one mark, and the step turns grey.
    page->StepLabelClick(page->StepLabels().first());
    TMenuObject* receipt = page->Modules().value(0)->Entry(2201);
    ASSERT_NE(receipt, nullptr);
    // The click below opens a pop-up that holds the test until it is answered, so the answer is
    // queued first. The timer then fires inside the pop-up's own event loop, finds it among the
    // top-level windows and presses its button.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* popup = qobject_cast<TvqUnionPopupForm*>(w); popup && popup->isVisible()) popup->btnFinish->click();
    });
    QTest::mouseClick(receipt->Label(), Qt::LeftButton);
    TvqUnionPopupForm again;
    again.setDataModule(dm.get());
    // A fresh pop-up for the same object reads the stored mark, and so offers to take it back
    // instead of setting it again.
    again.SetStep(m.ObjectAction(2201), 2201, true);
    EXPECT_TRUE(again.btnUnFinish->isVisibleTo(&again));
    EXPECT_FALSE(again.btnFinish->isVisibleTo(&again));
    // Marks an object that is already done. The count after it must stay 1, so marking has to find
    // an existing row before it adds one.
    TvqUnionPopupForm::MarkDone(*dm, {2201}, true);
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAF339 WHERE ProceedingType = 4 AND ProceedingNo = '2201'")), u"1");
    // Reads the marks again. The first step turns grey because 2201, its one object, is done.
    page->LoadPage();
    EXPECT_EQ(page->SelectedStep()->text(), u"1、采购管理") << "the step stays selected";
    EXPECT_TRUE(page->SelectedStep()->property("Grey").toBool());
    EXPECT_TRUE(page->Modules().value(0)->Entries().at(0).Marked);
    page->showUnEnd->click();
    EXPECT_FALSE(page->showEnd->isChecked());
    // The module itself stays on the page with no entries, so code that walks the modules must
    // expect empty ones.
    EXPECT_TRUE(page->Modules().value(0)->Entries().empty()) << "finished objects are left out";

    // The super user closes the wizard: every object marked.
    boxes.answers = {IDYES};
    page->SBtnSetAllFinish->click();
    // 2202 gets its mark and 2201 keeps the one it had: two rows, not three.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAF339 WHERE ProceedingType = 4 AND IfComp = 1")), u"2");
    EXPECT_EQ(page->SelectedStep()->objectName(), u"NaviCFin");
    EXPECT_FALSE(m.ImplementationUnfinished());
}

TEST_P(DesktopTest, OnlyTheSuperUserClosesTheWizard)
{
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    TvqUnionForm* page = m.ShowBuildMenu();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Modules().value(0)->Entries().at(0).HasRight == false) << "his own object is usable";
    boxes.requests.clear();
    // Calls the handler itself, so the refusal is tested there and does not hang on whether the
    // button would take a click from him.
    page->SBtnSetAllFinishClick();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, u"只有超级用户才能进行该操作！");
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TAF339")), u"0");
}

// ---------------------------------------------------------------- welcome question, shown objects

TEST_P(DesktopTest, TheWelcomeQuestionComesBackUntilHeTicksDoNotShowAgain)
{
    open(QStringLiteral("admin"), SuperUserPassword);
    // Plays one showing of the question with a new form and returns whether it would be asked
    // again. It first expects that the question is due, so the call that ticks the box has to come
    // last.
    const auto answer = [this](bool tick, bool yes) {
        TWelcomeForm welcome;
        welcome.setDataModule(dm.get());
        int guides = 0;
        welcome.OnBuildGuide = [&guides] { ++guides; };
        EXPECT_TRUE(welcome.ShouldAsk());
        welcome.CheckBoxShow->setChecked(tick);
        // Queued before ShowModal, which does not return until a button is pressed. Capturing the
        // form by reference is sound because the modal loop ends before the form does.
        QTimer::singleShot(0, [&welcome, yes] { (yes ? welcome.BtnOK : welcome.BtnNo)->click(); });
        welcome.ShowModal();
        EXPECT_EQ(guides, yes ? 1 : 0);
        return welcome.ShouldAsk();
    };
    EXPECT_TRUE(answer(false, false)) << "closing without the tick asks again";
    EXPECT_FALSE(answer(true, true)) << "ticked: not again, also after 是";
    // An UPDATE is enough, because the ticked answer above has already written the row for type
    // 28.
    runSql(QStringLiteral("UPDATE TAS068 SET IndividuationText = '2' WHERE IndividuationType = 28"));
    TWelcomeForm again;
    again.setDataModule(dm.get());
    EXPECT_TRUE(again.ShouldAsk()) << "any text but 0 asks";
}

TEST_P(DesktopTest, TheShownObjectsKeepTheirOrderAndOneMustStay)
{
    open(QStringLiteral("caigou"), seededPassword(2));
    TVQMain_ObjectSetForm dialog;
    dialog.setDataModule(dm.get());
    // 2203 is shown though it is no candidate.
    dialog.Prepare(QStringLiteral("2201,2202,2204"), QStringLiteral("甲,乙,丁"), QStringLiteral("2203,2202"), QStringLiteral("丙,乙"));
    // The shown list keeps the order it was given, 2203 before 2202. As 2202 is already shown,
    // 2201 and 2204 are what is left to choose from.
    EXPECT_EQ(dialog.ShownNos(), (QStringList{QStringLiteral("2203"), QStringLiteral("2202")}));
    dialog.gridLeft->setCurrentItem(dialog.gridLeft->topLevelItem(0)); // 2201, number 0
    dialog.btnRightMoveClick();
    // 2201 is candidate number 0 and so goes to the front, while 2203 and 2202 keep their order
    // behind it.
    EXPECT_EQ(dialog.ShownNos(), (QStringList{QStringLiteral("2201"), QStringLiteral("2203"), QStringLiteral("2202")}))
        << "a moved row takes its place by its number";
    dialog.BtnOKClick();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    // This setting is kept under HandlerNo '0002', whereas the class order above is stored under
    // '2' for the same operator. The two forms of the key cannot be exchanged.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 29 AND HandlerNo = '0002'")),
              u"2201,2203,2202");
    dialog.btnAllLeftMoveClick();
    boxes.requests.clear();
    // Clears the mrOk left by the first confirmation, so that it cannot pass for the result of the
    // second.
    dialog.setModalResult(mrNone);
    dialog.BtnOKClick();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, u"至少需保留一个启用对象！");
}

// ---------------------------------------------------------------- pictures for people

TEST_P(DesktopTest, TheProductDescriptionIsThatOfTheAccountSetsMenuAndStaysEmptyWhenTheMenuNamesTwoProducts)
{
    {
        // The products are in the system database, not in the account set that runSql writes to.
        // The block closes this connection before the window opens.
        auto sys = schema::openSystemDatabase(store->systemSettings());
        procedures::ProcSql sql(*sys);
        // Group G901 holds one product and G902 two. The account set's menu setting names a group,
        // so these rows give one clear case and one ambiguous case.
        sql.execute(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName, GroupingNo, MenuType, PrdNo, Descr) VALUES "
                                   "('901', '产品甲', 'G901', 2, 'A.B.C.E', '适合制造企业'), "
                                   "('902', '产品乙', 'G902', 2, 'A.B.C.E', '乙'), ('903', '产品丙', 'G902', 2, 'A.B.C.E', '丙')"));
    }
    runSql(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'A.B.C.E菜单'"));
    runSql(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('A.B.C.E菜单', 'G901')"));
    open(QStringLiteral("admin"), SuperUserPassword);
    TVqViewPrdDescrDialog description;
    description.setDataModule(dm.get());
    description.LoadDescription(*dm);
    // Three spaces are put before the stored text as an indent; the row itself has none.
    EXPECT_EQ(description.Description(), u"   适合制造企业");
    EXPECT_TRUE(description.RichEditDecr->isReadOnly());
    runSql(QStringLiteral("UPDATE TAS007 SET CfgText = 'G902' WHERE CfgNo = 'A.B.C.E菜单'"));
    // Loaded into the same dialog on purpose: the text of the first product must be cleared and
    // not left standing when no single product is found.
    description.LoadDescription(*dm);
    EXPECT_TRUE(description.Description().isEmpty()) << "two products of that group";
}

// Produces the pictures for people to look at and checks little beyond the pages being there. The
// rows go in before the login so that the pictures have content.
TEST_P(DesktopTest, Screenshots)
{
    runSql(QStringLiteral("INSERT INTO TAS093 (ObjectNo, HandleNo, ParentBlNo) VALUES (2202, '301', 2201)"));
    runSql(QStringLiteral("INSERT INTO TAF347 (LoginID, ClsNo, ClsName) VALUES (2, 901, '常用单据')"));
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    ASSERT_NE(m.DesktopForm(), nullptr);
    m.ActivateForm(m.DesktopForm());
    m.DesktopForm()->SelectClass(TVQMyDesktopForm::MyObjects);
    // Lets layout and painting finish, or the picture would catch the window half built.
    QCoreApplication::processEvents();
    saveScreenshot(&m, QStringLiteral("my-desktop"));
    TPictureMenuForm* page = m.ShowPictureMenu();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    saveScreenshot(&m, QStringLiteral("picture-menu"));
    main.reset();
    TMainForm& su = open(QStringLiteral("admin"), SuperUserPassword);
    // Marked before the page is made, so the picture shows a finished step beside an open one.
    TvqUnionPopupForm::MarkDone(*dm, {2201}, true);
    ASSERT_NE(su.ShowBuildMenu(), nullptr);
    QCoreApplication::processEvents();
    saveScreenshot(&su, QStringLiteral("integrated-page"));
}

// A TEST_P suite does not run until it is instantiated; this does so for both backends, so the SQL
// in these tests has to be valid on each.
ORVIA_BOTH_BACKENDS(DesktopTest);

} // namespace
} // namespace orvia::testing

#include "DesktopTest.moc"
