// The plane menus over a seeded account set and a real data server, offscreen:
// the picture of the top systems, the module page of a system with its path,
// its kind bar and its folded modules, the rights on its entries, the page
// that moves by itself, and the panels of bills, reports and basic settings.

#include "MainWindowFixture.h"
#include "framework/forms/rights/TVQUnPermissionDlgFrm.h"
#include "tests/support/LogIn.h"
#include "app/desktop/TBasePanelForm.h"
#include "app/desktop/TBillPanelForm.h"
#include "app/desktop/TSubSysLabel.h"
#include "app/desktop/TSysFlowShow.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "app/desktop/TSysPictureForm.h"
#include "app/desktop/TTitlePath.h"
#include "app/desktop/TVQPlaneMenuForm.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "app/desktop/TVQPlaneMenu_2Form.h"
#include "app/mainwindow/TMainForm.h"
#include "framework/controls/TMenuModule.h"
#include "framework/controls/TMenuObject.h"
#include "framework/controls/TNavigationPanel.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace orvia::testing {

// A form without content of its own, registered by the fixture for the test bills, the receipt and
// the sales invoice, so that a click on their entries has a window to open and the menus can be
// tested without real bill forms.
class TPlaneTestForm : public TvqStandardForm {
    Q_OBJECT
public:
    // Q_INVOKABLE lets the form be made through its meta object, and the meta object is all that
    // RegisterBillClass is given.
    Q_INVOKABLE explicit TPlaneTestForm(QWidget* parent = nullptr) : TvqStandardForm(parent) {}
    bool HasObjectNo() const override { return false; }
};

namespace {

constexpr int Kinds = 13; // bills TPM001 ... TPM013: twelve in the sub-systems of 采购管理, one in 系统管理

// The fixture lays one small menu over the seeded account set, and the tests count on its exact
// numbers. Below system 2 stand 21 with bills 1 to 8, 22 with 9 to 11 and 23 with 12; bill 13 is
// in system 1. The receipt, object 2201, is in 2 and in 21, the sales invoice in 3. Bill i has the
// object number 2400 + i. Changing one of these shifts the entry counts, the folding and the
// object lists checked below.
class PlaneMenuTest : public MainWindowFixture {
protected:
    // Writes rows and registers classes but opens no window. Each test calls open itself, so it
    // can still change the data that the main window reads at its start.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so the rows are
        // written only after this check.
        if (IsSkipped() || HasFatalFailure()) return;
        // The receipt stands in 采购管理 and in its first sub-system.
        runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (2201, '2', 1), (2201, '21', 0), (2202, '3', 1)"));
        // 采购管理 gets three sub-systems, the last of them its basic settings.
        runSql(QStringLiteral("INSERT INTO TAF201 (SysNo, SysCode, SysName, ParentSysNo, NoPath, ListSn, StopUseState, "
                              "IfDisplayInMenu) VALUES ('21', 'CG1', '采购订货', '2', '/2/21/', 1, 1, 1), "
                              "('22', 'CG2', '采购结算', '2', '/2/22/', 2, 1, 1), ('23', 'CG3', '采购基础设置', '2', '/2/23/', 3, 1, 1)"));
        for (int i = 1; i <= Kinds; ++i) {
            // Pads the number with zeros to three digits: 7 gives TPM007.
            const QString code = QStringLiteral("TPM%1").arg(i, 3, 10, QLatin1Char('0'));
            // One arg call replaces both places of %1, so the code serves as number and as code of
            // the kind. For i = 7 the row is TPM007, 订货单7, object 2407.
            runSql(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, ObjectNo, StopUseState) "
                                  "VALUES ('%1', '%1', '订货单%2', %3, 1)")
                       .arg(code)
                       .arg(i)
                       .arg(2400 + i));
            // The nested choice spreads the bills: 8 still goes to system 21, 9 to 22, 12 to 23
            // and 13 to system 1. The menu number i is also the sort number within the system.
            runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '%2', %3)")
                       .arg(2400 + i)
                       .arg(i <= 8 ? 21 : i <= 11 ? 22 : i == 12 ? 23 : 1)
                       .arg(i));
            // Without a class for its kind, an entry would have no form to open on a click.
            RegisterBillClass(code, &TPlaneTestForm::staticMetaObject);
        }
        RegisterBillClass(QStringLiteral("TBC001"), &TPlaneTestForm::staticMetaObject);
        RegisterBillClass(QString::fromLatin1(seed::seeded::SalesInvoice), &TPlaneTestForm::staticMetaObject);
    }

    // The names on the picture's buttons in their order, so one comparison checks both which
    // systems are shown and how they are sorted.
    static QStringList buttons(const TSysPictureForm& picture)
    {
        QStringList out;
        for (TSubSysLabel* b : picture.Buttons()) out << b->NodeName();
        return out;
    }

    static QStringList path(TTitlePath* strip)
    {
        QStringList out;
        for (QLabel* l : strip->Labels()) out << l->text();
        return out;
    }

    // The group numbers of the modules in page order. A page may keep hidden modules in its list,
    // and those are passed over.
    static QStringList modules(const TPlaneMenuFormBase& page)
    {
        QStringList out;
        for (TMenuModule* m : page.Modules())
            if (!m->isHidden()) out << m->GroupNo();
        return out;
    }

    // Adds up the entries module by module, so an object that stood in two modules would count
    // twice.
    static int entries(const QList<TMenuModule*>& modules)
    {
        int n = 0;
        for (TMenuModule* m : modules) n += m->EntryCount();
        return n;
    }
};

// Follows one page through top, system and sub-system by each way of moving: a button of the
// picture, a label of the path, a change of node and the back button. After the moves made by
// mouse or button the current system is compared, and after the first also the tree.
TEST_P(PlaneMenuTest, TheTopIsThePictureOfTheSystemsAndTheTreeFollowsWhereThePageMoves)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TVQPlaneMenu_2Form* page = m.TreePlaneMenuForm();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->MenuMode(), mmPicture) << "three top systems open as their picture";
    ASSERT_NE(page->PictureForm(), nullptr);
    EXPECT_EQ(buttons(*page->PictureForm()),
              (QStringList{QStringLiteral("系统管理"), QStringLiteral("采购管理"), QStringLiteral("销售管理")}));
    EXPECT_FALSE(page->PictureForm()->TitlePnl->isVisibleTo(page->PictureForm())) << "the top has no path";
    EXPECT_EQ(page->PictureForm()->PrdNm->text(), dm->MenuProductName);

    // A double click on 采购管理: the tree moves there, the page shows its picture of sub-systems.
    TSubSysLabel* purchase = page->PictureForm()->Buttons().value(1);
    // value(1) gives null instead of failing when the picture has fewer buttons, so this check
    // reports it before the click.
    ASSERT_NE(purchase, nullptr);
    QTest::mouseDClick(purchase, Qt::LeftButton);
    // Lets events that the double click has queued run before the page and the tree are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->CurrNavSysNo(), u"2");
    ASSERT_NE(m.MenuTree()->currentItem(), nullptr);
    EXPECT_EQ(m.MenuTree()->currentItem()->text(0), u"采购管理");
    EXPECT_EQ(page->MenuMode(), mmSystemOfSys) << "below the top the page lists the modules";
    EXPECT_EQ(modules(*page), (QStringList{QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23")}));
    EXPECT_EQ(path(page->PathLabels()), (QStringList{QStringLiteral("首页"), QStringLiteral("采购管理")}));
    // The number equals Kinds by another sum: bill 13 belongs to system 1 and is left out, while
    // the receipt comes in. The receipt stands in 2 and in 21 but is counted once.
    EXPECT_EQ(page->EntryCount(), Kinds) << "the receipt and twelve bills of the sub-systems";

    // "菜单模式": the sub-systems as a picture, the basic settings as their button.
    page->SpeedModlueClick();
    EXPECT_EQ(page->MenuMode(), mmSystemOfSys) << "the first press shows the menu";
    // The first press leaves the mode as it was; the second one changes to the picture.
    page->SpeedModlueClick();
    EXPECT_EQ(page->MenuMode(), mmPicture);
    // Sub-system 23 is missing among the buttons because the picture offers it apart, through
    // SetBase and BaseSysNo.
    EXPECT_EQ(buttons(*page->PictureForm()), (QStringList{QStringLiteral("采购订货"), QStringLiteral("采购结算")}));
    EXPECT_EQ(page->PictureForm()->BaseSysNo(), u"23");
    EXPECT_TRUE(page->PictureForm()->SetBase->isVisibleTo(page->PictureForm()));
    EXPECT_EQ(page->PictureForm()->SetBase->text(), u"采购基础设置");
    EXPECT_EQ(path(page->PictureForm()->TitlePath()), (QStringList{QStringLiteral("首页"), QStringLiteral("采购管理")}));
    for (TSubSysLabel* b : page->PictureForm()->Buttons()) EXPECT_EQ(b->width(), 150) << "short names still give 150 pixels";
    saveScreenshot(&m, QStringLiteral("plane-menu-picture"));

    // "首页" on the path goes back to the top, through the tree.
    QLabel* home = page->PictureForm()->TitlePath()->Labels().value(0);
    // The first label of the path is 首页; an empty path would give null here and not a click on
    // nothing.
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(home, Qt::LeftButton);
    EXPECT_EQ(page->CurrNavSysNo(), u"0");
    EXPECT_EQ(page->MenuMode(), mmPicture);

    // A sub-system two levels down: its path, and "返回" to its parent.
    page->OnNodeChange(QStringLiteral("22"), QString());
    // The call gives the page a new node directly, without a click in the tree.
    EXPECT_EQ(page->CurrNavSysNo(), u"22");
    EXPECT_EQ(path(page->PathLabels()), (QStringList{QStringLiteral("首页"), QStringLiteral("采购管理"), QStringLiteral("采购结算")}));
    EXPECT_EQ(page->PathLabels()->Labels().last()->cursor().shape(), Qt::ArrowCursor) << "the system itself is not clickable";
    EXPECT_EQ(modules(*page), QStringList{QStringLiteral("22")}) << "a system without sub-systems is its own module";
    // The bills 9 to 11 of system 22, by the rule 2400 + i.
    EXPECT_EQ(page->ObjectsBelowCurrent(), (QList<int>{2409, 2410, 2411})) << "what its rights view shows";
    // With a single module the title would only repeat the system's name from the path, and it
    // isn't shown.
    EXPECT_FALSE(page->Modules().value(0)->TitlePanel()->isVisibleTo(page->Modules().value(0)));
    page->BtnBack->click();
    EXPECT_EQ(page->CurrNavSysNo(), u"2");
    saveScreenshot(&m, QStringLiteral("plane-menu-modules"));
}

// Goes from system 2, with thirteen objects, to system 22, with three, so that the kind bar is
// seen on both sides of its limit. Between the two it checks that folds outlive a rebuild and that
// a box of the bar keeps its tick.
TEST_P(PlaneMenuTest, TheKindBarShowsAboveTenObjectsAndModulesBeyondThePageStartFolded)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TVQPlaneMenu_2Form& page = *m.TreePlaneMenuForm();
    // The window is made low before the page goes to system 2, and the events are run, so that the
    // modules are built at this height. In a high window all three could fit and none would start
    // folded.
    m.resize(1100, 380);
    QCoreApplication::processEvents();
    page.OnNodeChange(QStringLiteral("2"), QString());
    EXPECT_TRUE(page.Pankind->isVisibleTo(&page)) << "thirteen objects below the system";
    EXPECT_TRUE(page.CBShowBill->isVisibleTo(&page));
    EXPECT_FALSE(page.CBShowReport->isVisibleTo(&page)) << "no reports, no box";
    EXPECT_FALSE(page.CBShowBased->isVisibleTo(&page));
    // A copy of the list. After the rebuild below the modules are asked for again, because these
    // pointers may no longer belong to the page.
    const QList<TMenuModule*> built = page.Modules();
    ASSERT_EQ(built.size(), 3);
    EXPECT_FALSE(built[0]->Collapsed()) << "the first module stays open";
    EXPECT_TRUE(built[2]->Collapsed()) << "a module beyond the page's height starts folded";
    // A click on its title unfolds it; the template switch rebuilds and keeps the folds.
    built[1]->SetCollapsed(true);
    // The second module is now folded and the third open, the reverse of a plain start for the
    // third. If the rebuild folded by height again, the checks below would notice it.
    built[2]->SetCollapsed(false);
    page.ToggleCustomReports();
    EXPECT_EQ(page.UnShowCustomReport->text(), u"显示自定义报表");
    const QList<TMenuModule*> again = page.Modules();
    ASSERT_EQ(again.size(), 3);
    EXPECT_FALSE(again[0]->Collapsed());
    EXPECT_TRUE(again[1]->Collapsed());
    EXPECT_FALSE(again[2]->Collapsed());

    // Only the bills: the box stays ticked over its own refresh.
    page.CBShowBill->click();
    EXPECT_TRUE(page.CBShowBill->isChecked());
    // The bar shows bills only, and the sum is still thirteen: all objects below system 2 are
    // bills, so the filter takes none away.
    EXPECT_EQ(entries(page.Modules()), Kinds);
    EXPECT_EQ(page.Modules().size(), 3);
    page.OnNodeChange(QStringLiteral("22"), QString());
    EXPECT_FALSE(page.CBShowBill->isChecked()) << "another system clears the boxes";
    EXPECT_FALSE(page.Pankind->isVisibleTo(&page)) << "three objects below it";
}

// Uses a login with limited rights and compares two entries: the sales invoice in system 3, which
// he may not open, and the receipt in system 2, which he may.
TEST_P(PlaneMenuTest, AnEntryWithoutRightIsGreyAndGivesTheNoticeAndOneWithItOpensItsObject)
{
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(2));
    TVQPlaneMenu_2Form& page = *m.TreePlaneMenuForm();
    page.OnNodeChange(QStringLiteral("3"), QString());
    ASSERT_EQ(page.Modules().size(), 1);
    TMenuModule& module = *page.Modules()[0];
    ASSERT_EQ(module.EntryCount(), 1);
    EXPECT_FALSE(module.Entries()[0].HasRight) << "销售发票 is not his";
    // The module above still holds one entry, but the page's own count leaves out the entry
    // without right.
    EXPECT_EQ(page.EntryCount(), 0);
    // Emptied so that the later check can show that the notice came as a dialog and not as a
    // message box as well.
    boxes.requests.clear();
    // The number of tabs before the click; an unchanged number afterwards shows that the click
    // opened no form.
    const int tabs = m.Tabs().size();
    ASSERT_NE(module.Entry(seed::seeded::SalesInvoiceObject), nullptr);
    {
        // In a system he started: the no-right dialog offers his rights or an application.
        QString title;
        // Has to stand ready before the click. The dialog is modal, so the click returns only
        // after the handler has closed it; the title is copied out because the dialog is gone by
        // then.
        ModalAnswer<TVQUnPermissionDlgFrm> answer([&](TVQUnPermissionDlgFrm& d) {
            title = d.Title();
            d.btnClose->click();
        });
        QTest::mouseClick(module.Entry(seed::seeded::SalesInvoiceObject)->Label(), Qt::LeftButton);
        EXPECT_EQ(answer.Answered, 1);
        EXPECT_TRUE(boxes.requests.isEmpty());
        EXPECT_EQ(title, u"提示");
    }
    EXPECT_EQ(m.Tabs().size(), tabs) << "nothing opened";

    page.OnNodeChange(QStringLiteral("2"), QString());
    // The receipt belongs to system 2 and to 21, so the module that shows it is searched for
    // instead of being taken by its position.
    TMenuModule* own = nullptr;
    for (TMenuModule* mod : page.Modules())
        if (mod->Entry(seed::seeded::PurchaseReceiptObject)) own = mod;
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->Entry(seed::seeded::PurchaseReceiptObject)->isVisibleTo(&page));
    QTest::mouseClick(own->Entry(seed::seeded::PurchaseReceiptObject)->Label(), Qt::LeftButton);
    ASSERT_NE(m.GetCurrentForm(), nullptr);
    // The form in front carries the object number of the clicked entry, so the click opened that
    // object and not just some form.
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, seed::seeded::PurchaseReceiptObject);
}

// Tests the page on its own, outside the main window, which only lends it the menu data, the
// actions and the opening of forms. Here a click on the path moves the page without a tree in
// between.
TEST_P(PlaneMenuTest, ThePlaneMenuMovesByItselfAndItsBaseButtonOpensTheBasicSettingsOfThatSystem)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TVQPlaneMenuForm page;
    page.setDataModule(dm.get());
    // Both hooks hold a reference to the main window, which belongs to the fixture and therefore
    // outlives the local page.
    page.ActionOf = [&m](int objectNo) -> QAction* { return m.ObjectAction(objectNo); };
    page.OpenForm = [&m](const QMetaObject* cls, TAction* a, const QString& p) { return m.OpenObjectForm(cls, a, p); };
    // The data module, the hooks and the menu data are set before Initialize, which builds the
    // first view from them; the size is given before it too.
    page.SetMenuData(m.MenuData());
    page.resize(1000, 700);
    page.Initialize();
    page.show();
    EXPECT_EQ(page.CurrNavSysNo(), u"0");
    EXPECT_EQ(page.MenuMode(), mmSystemOfSys) << "this page is the module page at the top too";
    EXPECT_EQ(modules(page), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(path(page.PathLabels()), QStringList{dm->MenuProductName});

    page.NavigateTo(QStringLiteral("21"));
    EXPECT_EQ(path(page.PathLabels()), (QStringList{QStringLiteral("首页"), QStringLiteral("采购管理"), QStringLiteral("采购订货")}));
    // Label 1 is the middle one of the three, so the click goes from 21 up to its parent 2 and not
    // to the top.
    QTest::mouseClick(page.PathLabels()->Labels()[1], Qt::LeftButton);
    EXPECT_EQ(page.CurrNavSysNo(), u"2") << "a path label moves the page itself";

    ASSERT_TRUE(page.BtnBaseSet->isVisibleTo(&page));
    EXPECT_EQ(page.BaseSysNo(), u"23");
    // The panel appears in the main window, because the page opens its forms through the hook set
    // above; that is why the current form is asked for there.
    page.BtnBaseSet->click();
    auto* base = qobject_cast<TBasePanelForm*>(m.GetCurrentForm());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->LabCaption->text(), u"采购基础设置");
    ASSERT_EQ(base->Modules().size(), 1) << "a system without sub-systems is one module";
    EXPECT_EQ(base->Modules()[0]->EntryCount(), 1);
    // Sub-system 23 has one bill, the twelfth: 2400 + 12.
    EXPECT_EQ(base->ShownObjects(), QList<int>{2412});
    saveScreenshot(&page, QStringLiteral("plane-menu-page"));
}

// Covers the navigation column that works while hidden: the page's moves must reach it, and a
// click on one of its rows must move the page. Then the common menu is emptied, and at the end the
// font is enlarged.
TEST_P(PlaneMenuTest, ThePlaneMenusHiddenNavigationCarriesItsMovesAndAnEmptiedCommonMenuSendsItToTheFirstEntry)
{
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'MainMenu'"));
    // The old row is deleted first, so that exactly one value for the switch is left, whether or
    // not the seed had one.
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('MainMenu', '1')"));
    // Gives the login one object in its common menu, the receipt. The first reload below needs it,
    // and the second one comes after it is deleted.
    runSql(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ObjectType, ListSn) VALUES (%1, 2201, 1, 1)").arg(seed::seeded::SuperUserLoginId));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    auto* page = qobject_cast<TVQPlaneMenuForm*>(m.PlaneMenuForm());
    ASSERT_NE(page, nullptr);
    TNavigationPanel* nav = page->NavigationPanel();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(page->PanelLeft->isHidden()) << "the column stays hidden";
    QStringList rows;
    // Trimmed, so that spaces around a row's text don't matter to the comparison.
    for (QLabel* row : nav->UpperRows()) rows << row->text().trimmed();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("系统管理"), QStringLiteral("采购管理"), QStringLiteral("采购订货"),
                                 QStringLiteral("采购结算"), QStringLiteral("采购基础设置"), QStringLiteral("销售管理")}))
        << "the top systems and their direct sub-systems";

    page->NavigateTo(QStringLiteral("22"));
    EXPECT_EQ(nav->GetCurrentNode(), u"22");
    EXPECT_TRUE(nav->IsHighlighted(QStringLiteral("22")));
    EXPECT_EQ(modules(*page), QStringList{QStringLiteral("22")});

    // A navigation row moves the page as the main window would.
    QTest::mouseClick(nav->UpperRows()[1], Qt::LeftButton);
    // Row 1 of the column is 采购管理, after 系统管理, so the page goes from 22 to system 2.
    EXPECT_EQ(page->CurrNavSysNo(), u"2");
    EXPECT_EQ(path(page->PathLabels()), (QStringList{QStringLiteral("首页"), QStringLiteral("采购管理")}));
    EXPECT_TRUE(page->PanelLeft->isHidden());

    m.ReloadCommonMenu();
    EXPECT_EQ(page->CurrNavSysNo(), u"2") << "a common menu with objects leaves the page where it is";
    // Takes away the one common object; the same reload now has nothing to show and selects the
    // first entry, system 1.
    runSql(QStringLiteral("DELETE FROM TAF307 WHERE LoginID = %1").arg(seed::seeded::SuperUserLoginId));
    m.ReloadCommonMenu();
    EXPECT_EQ(page->CurrNavSysNo(), u"1") << "without common objects the first entry is selected";
    EXPECT_TRUE(nav->IsHighlighted(QStringLiteral("1")));

    // A larger font reaches the modules, built again in it.
    QPointer<TMenuModule> before = page->Modules().value(0);
    QFont big = page->font();
    big.setPointSizeF(big.pointSizeF() + 4);
    // The new font must reach the modules by the time setFont returns, since no events are run
    // before the checks. The pointer taken above turns null when its module is destroyed, which
    // shows that the modules were replaced and not just given a new font.
    page->setFont(big);
    EXPECT_EQ(page->PanelRoot->font().pointSizeF(), big.pointSizeF());
    ASSERT_FALSE(page->Modules().isEmpty());
    EXPECT_TRUE(before.isNull()) << "the modules were made again";
    EXPECT_EQ(page->Modules()[0]->font().pointSizeF(), big.pointSizeF());
}

// With the switch on, the main window has a TVQPlaneMenuForm and no tree plane menu. The test
// checks that this page follows a click in the tree and that OpenPlaneMenu finds it from another
// form.
TEST_P(PlaneMenuTest, WithTheSwitchMainMenuAtOneTheSystemMenuIsThePlaneMenuThatFollowsTheTree)
{
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'MainMenu'"));
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('MainMenu', '1')"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    auto* page = qobject_cast<TVQPlaneMenuForm*>(m.PlaneMenuForm());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m.TreePlaneMenuForm(), nullptr);
    EXPECT_TRUE(page->BtnBaseSet->isVisibleTo(page)) << "采购基础设置 is the product's basic settings";
    EXPECT_FALSE(m.IsClosableForm(page));
    // The tree's signal is sent by hand instead of by a mouse click. Top item 1 is the second
    // system, 采购管理.
    emit m.MenuTree()->itemClicked(m.MenuTree()->topLevelItem(1), 0);
    EXPECT_EQ(page->CurrNavSysNo(), u"2");
    EXPECT_EQ(modules(*page), (QStringList{QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23")}));

    // A form asks for a system by the routine: the plane menu comes to the front there.
    TvqRootForm* receipt = m.OpenObjectByCode(QStringLiteral("TBC001"));
    ASSERT_NE(receipt, nullptr);
    // The receipt must be in front first, or the later check that the plane menu came to the front
    // would prove nothing.
    ASSERT_EQ(m.GetCurrentForm(), receipt);
    EXPECT_TRUE(OpenPlaneMenu(receipt, QStringLiteral("22")));
    EXPECT_EQ(m.GetCurrentForm(), page);
    EXPECT_EQ(page->CurrNavSysNo(), u"22");
}

// The same routine for the tree plane menu, called with a number or with a name, and with values
// that exist and that don't.
TEST_P(PlaneMenuTest, OpenPlaneMenuBringsTheTreePlaneMenuToTheSystemAndTheTreeWithIt)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TVQPlaneMenu_2Form* page = m.TreePlaneMenuForm();
    ASSERT_NE(page, nullptr);
    TvqRootForm* receipt = m.OpenObjectByCode(QStringLiteral("TBC001"));
    ASSERT_NE(receipt, nullptr);
    ASSERT_EQ(m.GetCurrentForm(), receipt);
    struct Case {
        const char* no;
        const char* name;
        bool shown;
        const char* at;
    };
    // The column at is the system after the call. An unknown number or name changes nothing, so
    // the last two cases still expect 22 from the case before them; the order of the cases
    // matters.
    for (const Case& c : {Case{"2", "", true, "2"}, Case{"", "采购结算", true, "22"}, Case{"99", "", false, "22"},
                          Case{"", "无此系统", false, "22"}}) {
        // Each case starts with the receipt in front, since the case before may have brought the
        // page there.
        m.ActivateForm(receipt);
        EXPECT_EQ(OpenPlaneMenu(receipt, QString::fromUtf8(c.no), QString::fromUtf8(c.name)), c.shown) << c.no << c.name;
        // An unsuccessful call must leave the receipt in front; a successful one shows the page.
        EXPECT_EQ(m.GetCurrentForm(), c.shown ? static_cast<TvqRootForm*>(page) : receipt) << c.no << c.name;
        EXPECT_EQ(page->CurrNavSysNo(), QString::fromUtf8(c.at));
        if (c.shown) {
            ASSERT_NE(m.MenuTree()->currentItem(), nullptr);
            EXPECT_EQ(m.MenuTree()->currentItem()->text(0), page->SystemName(QString::fromUtf8(c.at))) << "the tree follows";
        }
    }
}

// The receipt now stands in 2, in its sub-system 21 and in 3, which gives the two views something
// to differ in.
TEST_P(PlaneMenuTest, TheBillPanelListsEachBillOnceInTheListAndUnderEverySystemInTheSystemView)
{
    // The receipt stands in a third system.
    runSql(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (2201, '3', 2)"));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TBillPanelForm panel;
    panel.setDataModule(dm.get());
    // The panel is not opened through the main window but filled from its menu data, so that data
    // must be loaded first by open.
    panel.PreparePanel(m.MenuData());
    QStringList groups;
    for (TMenuModule* mod : panel.Modules())
        if (!mod->isHidden()) groups << mod->GroupNo();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    int underSales = 0;
    // Adds 1 for each entry that is the receipt, so a double listing within the group would give
    // 2. Position 2 is the group of system 3.
    for (const TMenuEntry& e : panel.Modules()[2]->Entries()) underSales += e.ObjectNo == seed::seeded::PurchaseReceiptObject;
    EXPECT_EQ(underSales, 1) << "the system view lists it under each of its systems";
    // Changes from the view by system to the plain list, in which one module holds everything.
    panel.SysTypeList->click();
    ASSERT_EQ(panel.Modules().size(), 1);
    int receipts = 0;
    for (const TMenuEntry& e : panel.Modules()[0]->Entries()) receipts += e.ObjectNo == seed::seeded::PurchaseReceiptObject;
    EXPECT_EQ(receipts, 1);
    // Fifteen entries: the thirteen test bills, the receipt and the sales invoice. A receipt
    // listed once for each of its systems would make it more.
    EXPECT_EQ(panel.Modules()[0]->EntryCount(), Kinds + 2);
}

// Goes through four states of the main window, each opened anew because the switches and flows are
// changed in the database between them: without a flow, with a main flow in the tree plane menu,
// the same in the plane menu of its own, and with flows switched off.
TEST_P(PlaneMenuTest, WithFlowsTheTopShowsTheMainFlowWhoseElementsOpenTheirObjectOrGoToTheirSystem)
{
    open(QStringLiteral("admin"), SuperUserPassword);
    // The first window is opened only for the login, which gives the product number that the
    // flow's row needs. It is closed again before the rows are written.
    const QString product = dm->MenuProductNo;
    main.reset();
    runSql(QStringLiteral("INSERT INTO TAS094 (FlowNo, FlowName) VALUES ('F0', '业务总流程')"));
    // The flow is tied to system 0, the top, and marked as its main flow.
    runSql(QStringLiteral("INSERT INTO TAS171 (FlowNo, SysNo, PrdNo, NoType, IfMainFlow, ListSn) VALUES ('F0', '0', '%1', 1, 1, 1)")
               .arg(product));
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    TVQPlaneMenu_2Form* page = m.TreePlaneMenuForm();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->MenuMode(), mmFlowView) << "flows are on and the top has a main flow";
    ASSERT_NE(page->FlowView(), nullptr);
    // The flow shown is the one inserted above, not just some chart.
    EXPECT_EQ(page->FlowView()->ShownFlow(), u"F0");
    EXPECT_TRUE(page->FlowView()->isVisibleTo(page));
    EXPECT_TRUE(page->FlowView()->SpeedButtonBack->isHidden()) << "the top has no parent";
    EXPECT_EQ(path(page->FlowView()->TitlePath()), QStringList{dm->MenuProductName});
    EXPECT_FALSE(page->SpeedModlue->isHidden());
    ASSERT_NE(page->FlowView()->SpeedButton2->menu(), nullptr);
    EXPECT_EQ(page->FlowView()->SpeedButton2->menu()->objectName(), u"FHelpMenu") << "权限查看 from the chart too";
    // The main window's menu tree is the page's left column, away over the chart at the top.
    ASSERT_NE(page->PanTreeMenu(), nullptr);
    EXPECT_EQ(page->PanTreeMenu()->objectName(), u"PanMenu");
    EXPECT_EQ(page->PanTreeMenu()->parentWidget(), page->ClientArea());
    EXPECT_TRUE(page->PanTreeMenu()->isHidden());
    saveScreenshot(&m, QStringLiteral("plane-menu-flow"));
    // The view's hidden "导出图片" runs the chart window's export.
    EXPECT_FALSE(page->FlowView()->ActExportBmp->isVisible());
    QTemporaryDir dir;
    // Answers the question for the file name with a path in the temporary folder, which is removed
    // at the end of the test with the picture in it.
    page->FlowView()->FlowWindow()->AskExportFileName = [&dir](const QString&) { return dir.filePath(QStringLiteral("main.BMP")); };
    page->FlowView()->ActExportBmp->trigger();
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("main.BMP")), "BMP").isNull()) << "a name ending in .BMP is kept";

    // Elements: nothing for state 1; an object opens as its menu entry; a caption that is no object names a system.
    const int tabs = m.Tabs().size();
    // Same element and caption as in the next call; only the state differs, 1 here and 0 there,
    // and only the second opens the bill.
    page->FlowElementClick(2, QStringLiteral("2401"), 1, QStringLiteral("订货单1"));
    EXPECT_EQ(m.Tabs().size(), tabs);
    page->FlowElementClick(2, QStringLiteral("2401"), 0, QStringLiteral("订货单1"));
    ASSERT_NE(m.GetCurrentForm(), nullptr);
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, 2401);
    // The chart window's element menus ("进入": kind 2, state 3) reach the page too.
    ASSERT_TRUE(page->FlowView()->FlowWindow()->OnElementAction);
    // Called straight on the chart window, to show that the page has connected itself to it and
    // opens object 2402.
    page->FlowView()->FlowWindow()->OnElementAction(2, QStringLiteral("2402"), 3, QStringLiteral("订货单2"));
    EXPECT_EQ(m.GetCurrentForm()->ObjectNo, 2402);
    // The number -1 is no object, so the caption 采购管理 decides, and the page moves to system 2
    // together with the tree.
    page->FlowElementClick(3, QStringLiteral("-1"), 0, QStringLiteral("采购管理"));
    EXPECT_EQ(page->CurrNavSysNo(), u"2");
    ASSERT_NE(m.MenuTree()->currentItem(), nullptr);
    EXPECT_EQ(m.MenuTree()->currentItem()->text(0), u"采购管理");
    EXPECT_EQ(page->MenuMode(), mmSystemOfSys);
    EXPECT_FALSE(page->PanTreeMenu()->isHidden()) << "below the top the column follows its buttons";

    // The column's buttons.
    EXPECT_FALSE(page->ActHideMenu->isVisible() == page->ActShowMenu->isVisible());
    // The two actions change places: hiding the column leaves only the show action visible, and
    // showing it brings the hide action back.
    page->ActHideMenu->trigger();
    EXPECT_TRUE(page->PanTreeMenu()->isHidden());
    EXPECT_TRUE(page->ActShowMenu->isVisible());
    EXPECT_FALSE(page->ActHideMenu->isVisible());
    page->ActShowMenu->trigger();
    EXPECT_FALSE(page->PanTreeMenu()->isHidden());
    EXPECT_TRUE(page->NavigationShown());

    // Back at the top the chart shows again; "菜单模式" leaves it and comes back to it.
    page->ShowNode(QStringLiteral("0"));
    EXPECT_EQ(page->MenuMode(), mmFlowView);
    page->SpeedModlueClick();
    EXPECT_EQ(page->MenuMode(), mmSystemOfSys);
    // The second press returns to the chart here, where a system without a flow would come to its
    // picture.
    page->SpeedModlueClick();
    EXPECT_EQ(page->MenuMode(), mmFlowView);
    // Destroys the main window and its page; m and page must not be used after this.
    main.reset();

    // The plane menu of its own: the chart at the top, "流程模式" of a system without one shows its picture.
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'MainMenu'"));
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('MainMenu', '1')"));
    TMainForm& own = open(QStringLiteral("admin"), SuperUserPassword);
    auto* plane = qobject_cast<TVQPlaneMenuForm*>(own.PlaneMenuForm());
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->MenuMode(), mmFlowView);
    EXPECT_EQ(plane->FlowView()->ShownFlow(), u"F0");
    plane->NavigateTo(QStringLiteral("2"));
    // System 2 has no flow, so the page leaves the chart and lists the modules.
    EXPECT_EQ(plane->MenuMode(), mmSystemOfSys);
    EXPECT_TRUE(plane->SpeedButton1->isHidden());
    // The handler is called directly because the button is hidden for a system without a flow and
    // can't be clicked.
    plane->SpeedButton1Click();
    EXPECT_EQ(plane->MenuMode(), mmPicture) << "采购管理 has no flow of its own";

    // Flows switched off: the top is the module page again.
    main.reset();
    runSql(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'FlowFunction'"));
    runSql(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES ('FlowFunction', '0')"));
    // The switch MainMenu is still 1 from above, so this is again the plane menu of its own, now
    // without its chart although the flow's rows are still there.
    TMainForm& off = open(QStringLiteral("admin"), SuperUserPassword);
    EXPECT_EQ(off.PlaneMenuForm()->MenuMode(), mmSystemOfSys);
}

// Instantiates the tests above for both database backends; without it their TEST_P bodies would
// not run.
ORVIA_BOTH_BACKENDS(PlaneMenuTest);

} // namespace
} // namespace orvia::testing

#include "PlaneMenuTest.moc"
