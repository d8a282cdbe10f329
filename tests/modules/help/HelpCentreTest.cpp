// The help centre over a real account set, offscreen: its pages reached by
// code, by name and through the path bar, the return through the pages
// shown, the object pages' sections and clicks, the object help window and
// the help routines the forms call by name.

#include "HelpFixture.h"
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QImage>
#include <QDir>
#include "platform/core/Settings.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TphElement.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/help/HelpModule.h"
#include "modules/help/TFlowCenterForm.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/TSubSysLabel.h"
#include "modules/help/THelpTextBox.h"
#include "modules/help/TVQHelpMainForm.h"
#include "modules/help/TVQHelpListForm.h"
#include "modules/help/switches/TSystemSwitchLine.h"
#include "modules/help/switches/TVQHelpFunctionForm.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/forms/HelpHints.h"
#include "modules/help/TVQHelpPrdForm.h"
#include "modules/help/THintDBEdit.h"
#include "modules/help/TVQHelpSystemForm.h"
#include "modules/help/TVqHelpSearchForm.h"
#include "modules/help/TVqHelpObjectForm.h"
#include "modules/help/TVqHelpObjectPage.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

// An object page that records the windows it would show modally.
class TestObjectPage : public TVqHelpObjectPage {
public:
    using TVqHelpObjectPage::TVqHelpObjectPage;
    // -1 matches no page number, so a test can set it back before a click and tell "no window
    // came" from "the same page came again".
    int helpPage = -1;
    QString helpRow;
    QString helpCaption;
    QString flowNode;

protected:
    // Stands in for the modal run: the window arrives already filled and turned to its page, so
    // page, caption and chosen row are copied out here and the call returns at once. No timer is
    // needed to close anything, unlike in the tests that open the real windows.
    void ShowHelpWindow(TVqHelpObjectForm& window) override
    {
        helpPage = window.PageControlHelp->currentIndex();
        helpCaption = window.Caption();
        // The list is indexed by the page number, so its order has to follow the tabs. Entry 0 is
        // null because the description page has no grid to choose a row in.
        const QList<QListWidget*> grids{nullptr, window.GridZD, window.GridCZ, window.GridTY, window.GridGN, window.GridYZYH};
        // The bounds check covers the pages without a grid, below 1 or past the list: for these
        // helpRow ends up empty instead of the list being read out of range.
        QListWidget* grid = helpPage > 0 && helpPage < grids.size() ? grids[helpPage] : nullptr;
        helpRow = grid && grid->currentItem() ? grid->currentItem()->text() : QString();
    }
    // Keeps just the node the flow centre was opened on; the centre itself is not run.
    void ShowFlowCenter(TFlowCenterForm& centre) override { flowNode = centre.CurrentNodeNo(); }
};

// A help centre that keeps its search window from running modally.
class TestHelpCentre : public TVQHelpMainForm {
public:
    // Counts the times the search window would have come up, so a search refused before that point
    // leaves it unchanged.
    int searchShown = 0;

protected:
    void ShowSearchWindow(TVqHelpSearchForm&) override { ++searchShown; }
};

// Seeds one connected set of help data on top of the base fixture's accounts. The expected
// captions, orders and counts below all rest on these rows, so an added row can change the result
// of several tests at once.
class HelpCentreTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the inserts below would run against a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // A namesake bill in the other system.
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo) VALUES ('K904', '采购订单', 904)"));
        // Puts 904 under 0201, while its namesake 901 lies under 0101. The name 采购订单 alone is
        // therefore ambiguous, and the current system has to decide between them.
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (904, '0201', 6)"));
        // The help items below are filed under the form's name, not the object number, so 901 gets
        // its help through this link. 902 is left without a main form on purpose and serves as the
        // bill that has no help.
        mainForm(901, QStringLiteral("TOrderForm"));
        // H1 to H4 give the order form one purpose, two fields and one operation. The tests also
        // use these codes as keys to open the help on a given item.
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("对象用途"), QStringLiteral("用途"), QStringLiteral("H1"), QStringLiteral("记录向供应商订货的单据。"));
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("字段(名词)说明"), QStringLiteral("单价"), QStringLiteral("H2"), QStringLiteral("不含税单价"), 1);
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("字段(名词)说明"), QStringLiteral("数量"), QStringLiteral("H3"), QStringLiteral("订货数量"), 2);
        helpItem(QStringLiteral("TOrderForm"), QStringLiteral("操作"), QStringLiteral("审核"), QStringLiteral("H4"), QStringLiteral("审核单据"), 1);
        direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName) VALUES ('1', '新增'), ('3', '打印')"));
        // Object 901 has the common operations 1 and 3, and 950 has operation 1. In the flow chart
        // they appear as elements named by object and operation, such as 901_1.
        direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (901, '1', '新增'), (901, '3', '打印'), "
                              "(950, '1', '新增')"));
        // Operation 3 of object 901 is stopped for product P1. This row is why the help window
        // marks 打印 as stopped and why the chart element 901_3 asks before it opens.
        direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) VALUES ('P1', 901, '3', 2)"));
        // The same operation number carries a different text per HandleType: the bill tests read
        // the rows of type 1, the report page those of type 2. 权限设置 exists for type 2 alone.
        direct(QStringLiteral("INSERT INTO TAS169 (HandleType, HandleNo, HandleName, HandleDescr, ListSn) VALUES "
                              "(1, '1', '新增', '新增一张单据', 1), (1, '3', '打印', '打印单据', 2), (2, '1', '新增', '报表的新增', 1), "
                              "(2, '9', '权限设置', '设置权限', 3)"));
        // The two functions differ in UserIfStart: FN1 is in use and FN2 is not. FN2 is still
        // listed, with (已停用) after its name.
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, ObjectNo, IfUserCfg, OutStartState, UserIfStart, FunctionType, "
                              "FunctionDescr, ListSn) VALUES ('FN1', '订单审批', 901, 1, 1, 1, '1', '订单要审批', 1), "
                              "('FN2', '订单预付', 901, 1, 1, 0, '1', '订单可预付', 2)"));
        direct(QStringLiteral("INSERT INTO TAS164 (DocNo, DocName, DocDescr) VALUES ('D1', '单据须知', '单据怎样录入')"));
        // ReceiveNo parts the notices: I1 and I2 go to the bill page and I3 to the report page.
        // All three share the document D1, so the title and not the document tells them apart.
        direct(QStringLiteral("INSERT INTO TAF345 (InfoNo, InfoTitle, OriginType, OriginNo, ReceiveType, ReceiveNo, ListSn) VALUES "
                              "('I1', '单据须知', 2, 'D1', 2, '1', 1), ('I2', '已读须知', 2, 'D1', 2, '1', 2), ('I3', '报表须知', 2, 'D1', 2, '2', 3)"));
        // Employee 1, whom the tests log in as, has read I2. The row of employee 7 for I1 checks
        // that somebody else's reading does not mark the notice as read for employee 1.
        direct(QStringLiteral("INSERT INTO TAF346 (HandlerID, InfoNo) VALUES ('1', 'I2'), ('7', 'I1')"));
        direct(QStringLiteral("INSERT INTO TAS184 (PrdNo, SysNo, SysExp) VALUES ('P1', '0', '测试产品的说明'), ('P1', '01', '管理采购')"));
        // One flow over two objects: the chart holds elements for 901 and 902, while ObjectNo
        // makes 901 the object that opens when the flow is chosen in the search result.
        direct(QStringLiteral("INSERT INTO TAS096 (FlowNo, ObjectNo, FlowName, ParalObjectNoList) VALUES ('B1', 901, '订单流程', '901,902')"));
        // With NoType 2 the SysNo column holds an object number, here 901. The system tests below
        // add rows with NoType 1, where the same column holds a system number.
        direct(QStringLiteral("INSERT INTO TAS171 (FlowNo, SysNo, PrdNo, NoType, IfMainFlow) VALUES ('B1', '901', 'P1', 2, 1)"));
    }
    // Two overloads are needed because a QList of pointers to one class does not convert to a
    // QList of pointers to another, even where the classes are related.
    static QStringList captions(const QList<THelpPathLabel*>& labels)
    {
        QStringList out;
        for (const THelpPathLabel* l : labels) out << l->text();
        return out;
    }
    static QStringList captions(const QList<THelpLabel*>& labels)
    {
        QStringList out;
        for (const THelpLabel* l : labels) out << l->text();
        return out;
    }
    // Builds a help centre that is ready but not shown. The data module has to be set before
    // Initialize, which brings up the first page. The fixture keeps owning the module through its
    // smart pointer, so the returned form must go before the fixture does.
    std::unique_ptr<TVQHelpMainForm> centre()
    {
        auto form = std::make_unique<TVQHelpMainForm>();
        form->setDataModule(dm.get());
        form->Initialize();
        return form;
    }
};

// Follows the history and the path bar side by side. The history holds the pages that were shown,
// in order; the path bar holds the place of the current topic in the system tree, whether or not
// those levels were visited.
TEST_P(HelpCentreTest, ReturnWalksBackThroughThePagesShownAndThePathBarLeadsUp)
{
    auto help = centre();
    EXPECT_EQ(help->Caption(), QStringLiteral("帮助"));
    EXPECT_EQ(help->CurrentPage(), help->ProductPage());
    // The first page is already in the history, yet the path bar stays empty there: home has
    // nothing above it.
    EXPECT_TRUE(help->PathLabels().isEmpty());
    EXPECT_FALSE(help->ActReturn->isEnabled()) << "nothing to return to on the first page";

    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("01"), QStringLiteral("采购管理"));
    EXPECT_EQ(help->CurrentPage(), help->SystemPage());
    EXPECT_EQ(captions(help->PathLabels()), (QStringList{QStringLiteral("首页"), QStringLiteral("采购管理")}));
    help->Navigate(TVQHelpMainForm::nkObject, QStringLiteral("901"), QStringLiteral("采购订单"));
    EXPECT_EQ(help->CurrentPage(), help->ObjectPage(1));
    const QList<THelpPathLabel*> path = help->PathLabels();
    // Four labels after two steps: 采购订货 was not visited, but 901 lies in 0101, which lies in 01,
    // so that level is filled in from the tree.
    EXPECT_EQ(captions(path), (QStringList{QStringLiteral("首页"), QStringLiteral("采购管理"), QStringLiteral("采购订货"),
                                           QStringLiteral("采购订单")}));
    // Each label carries the kind and code it leads to. These are what a click navigates by, so
    // the caption alone would not do for systems that share a name.
    EXPECT_EQ(path[1]->Key, QStringLiteral("01"));
    EXPECT_EQ(path[1]->Kind, TVQHelpMainForm::nkSystem);
    EXPECT_EQ(path[0]->Kind, TVQHelpMainForm::nkHome);
    // The last label is the current topic itself, set apart in red.
    EXPECT_TRUE(path.last()->styleSheet().contains(QStringLiteral("red")));
    // An entry reads page;code;name, and home uses -1 as its code. Return needs all three to show
    // a page again.
    EXPECT_EQ(help->History(), (QStringList{QStringLiteral("HelpPrd;-1;首页"), QStringLiteral("HelpSystem;01;采购管理"),
                                            QStringLiteral("HelpObject;901;采购订单")}));

    // Return drops the last entry and shows the one before it without adding a new one. The
    // history goes from three entries to two and then to one.
    help->ActReturn->Execute();
    EXPECT_EQ(help->CurrentPage(), help->SystemPage());
    EXPECT_EQ(help->SystemPage()->SysNo(), QStringLiteral("01"));
    EXPECT_TRUE(help->ActReturn->isEnabled());
    help->ActReturn->Execute();
    EXPECT_EQ(help->CurrentPage(), help->ProductPage());
    // The home entry is not dropped. With one entry left there is nothing to go back to, so the
    // action is disabled again.
    EXPECT_EQ(help->History(), QStringList{QStringLiteral("HelpPrd;-1;首页")});
    EXPECT_FALSE(help->ActReturn->isEnabled());

    // A path label leads to its topic.
    help->Navigate(TVQHelpMainForm::nkObject, QStringLiteral("902"), QStringLiteral("入库单"));
    // The label is fetched after Navigate because the bar follows the current topic. For 902 index
    // 1 is again the top system 01, index 0 being home.
    THelpPathLabel* purchase = help->PathLabels()[1];
    emit purchase->clicked(purchase);
    // Runs the events the click may have queued before the page is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(help->CurrentPage(), help->SystemPage());
    EXPECT_EQ(help->CurrentSystem(), QStringLiteral("01"));
}

// Checks the lookup order for a name: first below the current system, then everywhere. Each case
// sets the system anew, so the result of one does not lead the next.
TEST_P(HelpCentreTest, ANameFindsWhatLiesUnderTheCurrentSystemFirst)
{
    auto help = centre();
    struct Case {
        const char* system;
        const char* name;
        int kind;
        // The first four rows are two pairs of one name asked from both systems: 采购订货 is 0101 from
        // 01 and 0201 from 02, 采购订单 is 901 and 904. The last row asks from 02 for a bill that lies
        // under 01, so only the wider search finds it.
        const char* found;
    } cases[] = {{"01", "采购订货", TVQHelpMainForm::nkSystem, "0101"}, {"02", "采购订货", TVQHelpMainForm::nkSystem, "0201"},
                 {"02", "采购订单", TVQHelpMainForm::nkObject, "904"},  {"01", "采购订单", TVQHelpMainForm::nkObject, "901"},
                 {"02", "入库单", TVQHelpMainForm::nkObject, "902"}};
    for (const Case& c : cases) {
        help->Navigate(TVQHelpMainForm::nkSystem, QLatin1String(c.system), QString());
        // The code is filled with a word that matches nothing, to show that a lookup by name goes
        // by the name and pays no attention to the code.
        help->Navigate(TVQHelpMainForm::nkByName, QStringLiteral("ignored"), QString::fromUtf8(c.name));
        // A system and an object are held in different properties, so the expected kind chooses
        // which of the two is compared.
        EXPECT_EQ(c.kind == TVQHelpMainForm::nkSystem ? help->CurrentSystem() : help->CurrentObject(), QLatin1String(c.found))
            << c.system << " " << c.name;
    }
    // A name of nothing, and an object of no known type, leave the page.
    QWidget* before = help->CurrentPage();
    // The length of the history is compared as well as the page: a failed step that still added an
    // entry would make Return appear to do nothing.
    const qsizetype steps = help->History().size();
    help->Navigate(TVQHelpMainForm::nkByName, QString(), QStringLiteral("没有这个"));
    help->Navigate(TVQHelpMainForm::nkObject, QString(), QStringLiteral("没有编号"));
    EXPECT_EQ(help->History().size(), steps);
    // Here a code is given but no kind of object can be found for it, so there is no page to
    // choose and the one shown stays.
    help->Navigate(TVQHelpMainForm::nkObject, QStringLiteral("999"), QStringLiteral("未知"));
    EXPECT_EQ(help->CurrentPage(), before);
}

// The caller passes only "object"; which of the three object pages opens follows from the object's
// own type: 901 is a bill on page 1, 950 a report on page 2 and 960 base data on page 3.
TEST_P(HelpCentreTest, ShowTopicOpensTheKindsPage)
{
    auto help = centre();
    help->ShowTopic(htkObject, QStringLiteral("950"), QStringLiteral("采购报表"));
    EXPECT_EQ(help->CurrentPage(), help->ObjectPage(2));
    help->ShowTopic(htkObject, QStringLiteral("960"), QStringLiteral("供应商"));
    EXPECT_EQ(help->CurrentPage(), help->ObjectPage(3));
    help->ShowTopic(htkSystem, QStringLiteral("01"), QStringLiteral("采购管理"));
    EXPECT_EQ(help->CurrentPage(), help->SystemPage());
    EXPECT_EQ(help->SystemPage()->PanHead->text(), QStringLiteral("采购管理介绍"));
    // The text stored for 01 is 管理采购; the four spaces are the paragraph indent the page adds.
    EXPECT_EQ(help->SystemPage()->RichEditSysInstruction->text(), QStringLiteral("    管理采购"));
    // Qt gives a proportional line height in percent, so 150 means one and a half times the normal
    // line.
    EXPECT_EQ(help->SystemPage()->RichEditSysInstruction->document()->firstBlock().blockFormat().lineHeight(), 150.0)
        << "one and a half lines";
    EXPECT_TRUE(help->SystemPage()->RichEditSysInstruction->isReadOnly());
    EXPECT_EQ(help->SystemPage()->Label4->text(), QStringLiteral("    该系统可停用"));
    // A top system lists its sub-systems here. A system that has no further level lists its
    // objects instead, as the test of the grouped objects shows.
    EXPECT_EQ(captions(help->SystemPage()->ContainedLabels()), (QStringList{QStringLiteral("采购订货"), QStringLiteral("采购入库")}));
    help->ShowTopic(htkHome, QString(), QString());
    EXPECT_EQ(help->CurrentPage(), help->ProductPage());
    EXPECT_EQ(help->ProductPage()->PanelPrdName->text(), QStringLiteral("测试产品介绍"));
    QStringList boxes;
    // Only the top systems get a box. The sub-systems such as 0101 are reached through their
    // parent's page.
    for (const TSubSysLabel* box : help->ProductPage()->Boxes()) boxes << box->Name();
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("采购管理"), QStringLiteral("销售管理")}));
    // Side by side, the same width, a double click opening the system.
    const QList<TSubSysLabel*> shown = help->ProductPage()->Boxes();
    EXPECT_EQ(shown[0]->y(), shown[1]->y());
    EXPECT_EQ(shown[0]->width(), shown[1]->width());
    // The boxes share one width, and it does not go below 120.
    EXPECT_GE(shown[0]->width(), 120);
    shown[1]->DblClick();
    EXPECT_EQ(help->CurrentPage(), help->SystemPage());
    EXPECT_EQ(help->CurrentSystem(), QStringLiteral("02"));
}

// Walks the system page through its flows, its enter link and its chart. It registers its own menu
// routine under the name the page looks up, so that entering a system can be observed without a
// menu.
TEST_P(HelpCentreTest, TheSystemPageNamesItsFlowsListsTheOthersAndEntersTheSystemUnlessItIsStopped)
{
    direct(QStringLiteral("INSERT INTO TAS094 (FlowNo, FlowName) VALUES ('F1', '采购主流程'), ('F2', '退货流程'), ('F3', '补货流程')"));
    // F1 is the main flow and F2 and F3 are the others, in ListSn order. The last row ties F3 to
    // another system of product P2; the expected list shows F3 once, so this row must not add to
    // it.
    direct(QStringLiteral("INSERT INTO TAS171 (FlowNo, SysNo, PrdNo, NoType, IfMainFlow, ListSn) VALUES ('F1', '01', 'P1', 1, 1, 1), "
                          "('F2', '01', 'P1', 1, 0, 2), ('F3', '01', 'P1', 1, 0, 3), ('F3', '02', 'P2', 1, 0, 1)"));
    QStringList entered;
    // The stub holds a reference to the local list entered. The registry is static and keeps a
    // routine after the test, so a stub without captures is registered under the same name further
    // down.
    TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&, const QString&)>(
        QString::fromUtf16(PlaneMenuRoutineName), [&entered](QWidget*, const QString& sysNo, const QString&) {
            entered << sysNo;
            return true;
        });
    auto help = centre();
    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("01"), QStringLiteral("采购管理"));
    TVQHelpSystemForm* page = help->SystemPage();
    EXPECT_EQ(page->LabFlowname->text(), QStringLiteral("(采购主流程)"));
    // isHidden is asked instead of isVisible because the help centre is not shown here: a child of
    // an unshown window is not visible, whatever the page decided about it.
    EXPECT_FALSE(page->PanMainFlow->isHidden());
    EXPECT_EQ(captions(page->PanAssistFlow->findChildren<THelpLabel*>()), (QStringList{"退货流程", "补货流程"}));
    // Message boxes would block the test, so they go to a recorder, which also hands out the
    // answers set beforehand. The scoped object puts it in place for the rest of the test.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);
    emit page->LabelEnterSys->clicked(page->LabelEnterSys);
    EXPECT_EQ(entered, QStringList{QStringLiteral("01")});
    // Stopped, it is not entered.
    direct(QStringLiteral("UPDATE TAF201 SET StopUseState = 0 WHERE SysNo = '01'"));
    // The system was stopped straight in the database and the page was not reloaded. A refusal
    // therefore proves that the state is read at the click and not kept from when the page was
    // filled.
    emit page->LabelEnterSys->clicked(page->LabelEnterSys);
    EXPECT_EQ(entered.size(), 1);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.front().text, page->GetPhrase(8216));
    // A system without flows shows neither.
    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("0101"), QStringLiteral("采购订货"));
    EXPECT_TRUE(page->LabFlowname->isHidden());
    EXPECT_TRUE(page->PanMainFlow->isHidden());
    TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&, const QString&)>(
        QString::fromUtf16(PlaneMenuRoutineName), [](QWidget*, const QString&, const QString&) { return false; });

    // The chart's elements lead on: a system by its name, an object not in use after asking.
    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("01"), QStringLiteral("采购管理"));
    // Asserted because the next line uses the pointer; the chart exists only for a system that has
    // a flow.
    ASSERT_TRUE(page->FlowForm());
    // The code x stands for no system, so the element can lead to 0102 only through its caption
    // 采购入库.
    page->FlowForm()->OnElementAction(TObjectFlowViewForm::FunctionObject, QStringLiteral("x"), TObjectFlowViewForm::EnterMode,
                                      QStringLiteral("采购入库"));
    EXPECT_EQ(help->CurrentSystem(), QStringLiteral("0102"));
    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("01"), QStringLiteral("采购管理"));
    // The list is written as quoted numbers separated by commas. With 901 alone in it, 902 counts
    // as not in use.
    dm->EnabledObjects = QStringLiteral("'901'");
    boxes.requests.clear();
    // The answers are taken in order: the first pass of the loop gets No and stays on the page,
    // the second gets Yes and opens 902. Two requests in the end show that the refusal was not
    // remembered.
    boxes.answers = {IDNO, IDYES};
    for (int i = 0; i < 2; ++i)
        page->FlowForm()->OnElementAction(TObjectFlowViewForm::ObjectBox, QStringLiteral("902"), TObjectFlowViewForm::EnterMode,
                                          QStringLiteral("入库单"));
    EXPECT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(help->CurrentObject(), QStringLiteral("902")) << "opened once the user says yes";
}

// A product with a flow of its own shows the chart instead of the boxes. The clicks are sent to
// the chart's handler with elements made here, so the test does not depend on what the chart
// draws.
TEST_P(HelpCentreTest, TheProductsFlowTakesThePlaceOfTheBoxesAndASystemsElementClickedOnceShowsItsDetail)
{
    direct(QStringLiteral("INSERT INTO TAS094 (FlowNo, FlowName) VALUES ('PF', '产品流程')"));
    // SysNo 0 with NoType 1 is the product as a whole, which makes PF the home page's flow.
    direct(QStringLiteral("INSERT INTO TAS171 (FlowNo, SysNo, PrdNo, NoType, IfMainFlow, ListSn) VALUES ('PF', '0', 'P1', 1, 1, 1)"));
    auto help = centre();
    help->ShowTopic(htkHome, QString(), QString());
    TVQHelpPrdForm* page = help->ProductPage();
    ASSERT_TRUE(page->FlowForm());
    EXPECT_TRUE(page->Boxes().isEmpty()) << "the flow instead of the boxes";
    flow::TObjectElement system;
    // Set on the system's element and left at its default on the object's element below; apart
    // from this the two differ only in their captions.
    system.captionEditable = true;
    // The caption holds a space that the system's name does not have. The detail still reads
    // 采购管理:, so blanks are taken out of a caption before it is matched.
    system.setCaption(QStringLiteral("采购 管理"));
    page->FlowForm()->Surface()->OnClickElemnt(Qt::LeftButton, &system, system.name());
    ASSERT_FALSE(page->PanelDetail->isHidden());
    EXPECT_EQ(page->LabelSubSys->text(), QStringLiteral("采购管理:"));
    flow::TObjectElement object;
    object.setCaption(QStringLiteral("采购订单"));
    page->FlowForm()->Surface()->OnClickElemnt(Qt::LeftButton, &object, object.name());
    EXPECT_TRUE(page->PanelDetail->isHidden()) << "anything else hides it";
}

// Covers the lower levels of the tree, where a system page lists objects, and the way from such a
// label to the object's page.
TEST_P(HelpCentreTest, ASystemShowsItsObjectsGroupedByTheirSubSystems)
{
    auto help = centre();
    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("0101"), QStringLiteral("采购订货"));
    EXPECT_EQ(captions(help->SystemPage()->ContainedLabels()), (QStringList{QStringLiteral("采购订单"), QStringLiteral("采购报表")}));
    // The line always starts with the indent; for a system that cannot be stopped no text follows,
    // which leaves the four spaces.
    EXPECT_EQ(help->SystemPage()->Label4->text(), QStringLiteral("    ")) << "a system that cannot be stopped";
    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("02"), QStringLiteral("销售管理"));
    // 0201 is the only sub-system: its objects come through it.
    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("0201"), QStringLiteral("采购订货"));
    // The first object under 0201 is 903. The seeded 904 has sn 6 and comes after it.
    THelpLabel* object = help->SystemPage()->ContainedLabels().first();
    emit object->clicked(object);
    EXPECT_EQ(help->CurrentObject(), QStringLiteral("903"));
}

// Uses the object page on its own, without a help centre around it. Clicks that would leave the
// page go to a recorded navigate event, and clicks that would open a window go to the recording
// overrides.
TEST_P(HelpCentreTest, TheBillPageListsItsSectionsAndAClickOpensTheHelpOnTheItem)
{
    // Two reports related to the bill's form; the one not in use is not listed.
    direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('R951', '采购明细', 951)"));
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (951, '0101', 7)"));
    mainForm(950, QStringLiteral("TPurchaseReport"));
    mainForm(951, QStringLiteral("TPurchaseDetail"));
    // Three relations of which one survives: R951 belongs to object 951, which is not in use, and
    // K902 is related as type 1, which is not listed among the reports.
    direct(QStringLiteral("INSERT INTO TAS113 (BlKindNO, BasedKindNo, RelevancyObjectType, ListSn) VALUES ('K901', 'R950', '2', 1), "
                          "('K901', 'R951', '2', 2), ('K901', 'K902', '1', 3)"));
    // Set before the page is filled, since the lists take the objects in use into account while
    // they are built.
    dm->EnabledObjects = QStringLiteral("'901','950'");
    TestObjectPage page(TVqHelpObjectPage::BillPage, nullptr);
    page.setDataModule(dm.get());
    page.ShowObjectPage(QStringLiteral("901"), QStringLiteral("采购订单"));
    EXPECT_EQ(captions(page.SectionLabels(QStringLiteral("PanelGL"))), QStringList{QStringLiteral("采购报表")});
    EXPECT_EQ(page.PanelTitle->text(), QStringLiteral("订单窗体")) << "the main form's name";
    EXPECT_FALSE(page.Section(QStringLiteral("PanelYT"))->isHidden());
    // This section holds the form's own operations. The common ones, 新增 and 打印, are not mixed in;
    // they are reached through LabelTYCZ.
    EXPECT_EQ(captions(page.SectionLabels(QStringLiteral("PanelCZ"))), QStringList{QStringLiteral("审核")});
    EXPECT_FALSE(page.LabelTYCZ->isHidden()) << "the object has common operations";
    EXPECT_EQ(captions(page.SectionLabels(QStringLiteral("PanelZD"))), (QStringList{QStringLiteral("单价"), QStringLiteral("数量")}));
    EXPECT_EQ(captions(page.SectionLabels(QStringLiteral("PanelGN"))), (QStringList{QStringLiteral("订单审批"), QStringLiteral("订单预付(已停用)")}));
    // The page gives the bare titles. The mark for a notice already read appears in the help
    // window's grid, not here.
    EXPECT_EQ(captions(page.SectionLabels(QStringLiteral("PanelYZYH"))), (QStringList{QStringLiteral("单据须知"), QStringLiteral("已读须知")}));
    EXPECT_NE(page.FlowForm(), nullptr);
    EXPECT_FALSE(page.BtnRele->isHidden());

    THelpLabel* quantity = page.SectionLabels(QStringLiteral("PanelZD"))[1];
    page.LabelClick(quantity);
    // Page and row are checked together: the right page with its first row chosen would mean that
    // the clicked item got lost on the way.
    EXPECT_EQ(page.helpPage, TVqHelpObjectForm::pgFields);
    EXPECT_EQ(page.helpRow, QStringLiteral("数量"));
    EXPECT_EQ(page.helpCaption, QStringLiteral("订单窗体"));
    page.LabelClick(page.SectionLabels(QStringLiteral("PanelGN"))[1]);
    EXPECT_EQ(page.helpPage, TVqHelpObjectForm::pgFunctions);
    // The row carries the same suffix as the label, so a stopped function is found as surely as
    // one in use.
    EXPECT_EQ(page.helpRow, QStringLiteral("订单预付(已停用)"));
    page.LabelTYCZClick();
    EXPECT_EQ(page.helpPage, TVqHelpObjectForm::pgCommonOperations);
    EXPECT_EQ(page.helpRow, QStringLiteral("新增"));

    // "关联流程": the flow centre on the object's system.
    page.ReleLabelClick();
    // Object 901 lies in 0101, but the flow centre is opened on the top system above it, 01.
    EXPECT_EQ(page.flowNode, QStringLiteral("01"));

    // Double clicks in the flow chart: an object not in use after asking, an operation's help.
    QStringList navigated;
    // Puts each request into one string, kind;code;name, so that a single comparison checks all
    // three. The 2 in the expected strings is the kind for an object.
    page.SetNavigateEvent([&navigated](int kind, const QString& code, const QString& name) {
        navigated << QStringLiteral("%1;%2;%3").arg(kind).arg(code, name);
    });
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);
    THelpLabel* report = page.SectionLabels(QStringLiteral("PanelGL")).first();
    page.LabelClick(report);
    EXPECT_EQ(navigated, QStringList{QStringLiteral("2;950;采购报表")}) << "a related report opens its page";
    navigated.clear();
    flow::TDesignControl& chart = *page.FlowForm()->Surface();
    // The chart names an object's element by the object number. The pointer is asserted first
    // because the clicks below pass it on.
    ASSERT_NE(chart.FindElement(QStringLiteral("902")), nullptr);
    boxes.answers = {IDNO, IDYES};
    page.FlowElementClick(chart.FindElement(QStringLiteral("902")));
    page.FlowElementClick(chart.FindElement(QStringLiteral("902")));
    EXPECT_EQ(navigated, QStringList{QStringLiteral("2;902;入库单")});
    EXPECT_EQ(boxes.requests.size(), 2);
    // 901 is in the list of objects in use, so it adds a navigation but no question: two
    // navigations and still two requests.
    page.FlowElementClick(chart.FindElement(QStringLiteral("901")));
    EXPECT_EQ(navigated.size(), 2) << "an object in use opens without asking";
    EXPECT_EQ(boxes.requests.size(), 2);
    // The last window recorded was on this very page, so without the reset the check below would
    // pass even if the click opened nothing.
    page.helpPage = -1;
    ASSERT_NE(chart.FindElement(QStringLiteral("901_1")), nullptr);
    // The element's name joins object and operation: 901_1 is operation 1 of object 901, and the
    // help opens on 新增.
    page.FlowElementClick(chart.FindElement(QStringLiteral("901_1")));
    EXPECT_EQ(page.helpPage, TVqHelpObjectForm::pgCommonOperations);
    EXPECT_EQ(page.helpRow, QStringLiteral("新增"));
    page.helpPage = -1;
    boxes.answers = {IDNO};
    // Operation 3 was stopped for P1 in SetUp, so a question comes first. It is answered No, and
    // helpPage keeps its -1.
    page.FlowElementClick(chart.FindElement(QStringLiteral("901_3")));
    EXPECT_EQ(page.helpPage, -1) << "a stopped operation asks first";
    EXPECT_EQ(boxes.requests.size(), 3);

    // A bill without main form: its kind's name, no flows.
    page.ShowObjectPage(QStringLiteral("902"), QStringLiteral("入库单"));
    // The same page is filled a second time, which also checks that the sections shown for 901 are
    // hidden again when the next object has nothing for them.
    EXPECT_EQ(page.PanelTitle->text(), QStringLiteral("入库单"));
    EXPECT_TRUE(page.Section(QStringLiteral("PanelFlow"))->isHidden());
    EXPECT_TRUE(page.Section(QStringLiteral("PanelZD"))->isHidden());
}

// Runs the real modal windows, up to two on top of each other. Each blocking call is preceded by a
// zero timer whose callback runs inside the loop of the window just opened, makes the checks and
// closes it.
TEST_P(HelpCentreTest, AWindowsHelpListShowsItsSectionsOpensAnItemAndAReportsListClosesBackToIt)
{
    // ShowFormHelpList reaches the help module through its registration, so this has to come
    // first.
    orvia::modules::help::registerHelpModule();
    mainForm(950, QStringLiteral("TPurchaseReport"));
    mainForm(951, QStringLiteral("TPurchaseDetail"));
    helpItem(QStringLiteral("TPurchaseReport"), QStringLiteral("操作"), QStringLiteral("汇总"), QStringLiteral("H9"), QStringLiteral("按供应商汇总"));
    direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('R951', '采购明细', 951)"));
    direct(QStringLiteral("INSERT INTO TAS113 (BlKindNO, BasedKindNo, RelevancyObjectType, ListSn) VALUES ('K901', 'R950', '2', 1), "
                          "('K901', 'R951', '2', 2)"));
    dm->EnabledObjects = QStringLiteral("'901','950'");
    // The report window's picture on the help site.
    QTemporaryDir site;
    // The picture's place follows the names: the top system, the report, then a file called after
    // the main form.
    QDir(site.path()).mkpath(QStringLiteral("采购管理/采购报表"));
    QImage shot(120, 80, QImage::Format_RGB32);
    shot.fill(Qt::blue);
    // An odd size is not needed, but a known one is: the picture window is later expected to
    // measure the same 120 by 80. Writing a JPG depends on a Qt plugin, hence the assertion.
    ASSERT_TRUE(shot.save(site.filePath(QStringLiteral("采购管理/采购报表/订单窗体.jpg")), "JPG"));
    Settings::instance().setValue(u"\\Software\\Karvo\\", u"HelpSiteFolder", site.path());
    // The setting is shared by the whole process. The guard removes it on every way out, also when
    // an assertion returns early, so later tests do not look into a deleted folder.
    const auto forget = qScopeGuard([] { Settings::instance().remove(u"\\Software\\Karvo\\", u"HelpSiteFolder"); });
    // A window of the order bill: its help key is its caption here.
    TvqRootForm window;
    window.setWindowTitle(QStringLiteral("TOrderForm"));
    window.ObjectNo = 901;
    window.setDataModule(dm.get());
    window.show();

    // The callbacks return quietly when the window they expect is not there. These flags turn that
    // silence into a failure after the blocking calls have come back.
    bool listed = false, child = false, itemShown = false;
    // Queued before ShowFormHelpList because that call does not return until the list is closed;
    // the timer fires in the list's own event loop.
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<TVQHelpListForm*>(QApplication::activeModalWidget());
        if (!list) return;
        listed = true;
        EXPECT_EQ(list->Caption(), QStringLiteral("TOrderForm 帮助"));
        // Only sections with something to show get a heading, in this fixed order.
        EXPECT_EQ(list->Headings(), (QStringList{"用途", "流程图", "操作说明", "字段(名词)说明", "可配功能说明", "关联报表"}));
        EXPECT_EQ(captions(list->SectionLabels(QStringLiteral("字段(名词)说明"))), (QStringList{"单价", "数量"}));
        EXPECT_EQ(captions(list->SectionLabels(QStringLiteral("关联报表"))), QStringList{QStringLiteral("采购报表")})
            << "a report not in use is not listed";
        // Hints are on while exactly one list is open: they go off when the report's list comes up
        // and on again when it closes.
        EXPECT_TRUE(HelpHintActive);
        saveScreenshot(list, QStringLiteral("help-list"));
        // An item opens the object help on it.
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<TVqHelpObjectForm*>(QApplication::activeModalWidget())) {
                itemShown = w->PageControlHelp->currentIndex() == TVqHelpObjectForm::pgFields && w->GridZD->currentItem() &&
                            w->GridZD->currentItem()->text() == QStringLiteral("数量");
                // Ends the inner window's modal loop, which lets ItemClick below return.
                w->setModalResult(mrCancel);
            }
        });
        list->ItemClick(list->SectionLabels(QStringLiteral("字段(名词)说明"))[1]);
        EXPECT_TRUE(itemShown);
        // A related report's own list, over this one.
        QTimer::singleShot(0, [&] {
            auto* report = qobject_cast<TVQHelpListForm*>(QApplication::activeModalWidget());
            // The list underneath is of the same class, so the cast alone would accept it. The
            // comparison makes sure that the window on top really is a second one.
            if (!report || report == list) return;
            child = true;
            EXPECT_EQ(report->Caption(), QStringLiteral("采购报表 帮助"));
            EXPECT_EQ(report->ObjectNumber(), 950);
            EXPECT_EQ(captions(report->SectionLabels(QStringLiteral("操作说明"))), QStringList{QStringLiteral("汇总")});
            // The first list stays registered while it is hidden; that is how it can be brought
            // back when the second closes.
            EXPECT_EQ(TVQHelpListForm::OpenLists().size(), 2);
            EXPECT_TRUE(list->isHidden()) << "only the newest list is shown";
            EXPECT_FALSE(HelpHintActive);
            // The picture of the report's window belongs to the list that opened the report's
            // list, not to the new one.
            ASSERT_TRUE(list->PictureWindow());
            EXPECT_TRUE(list->PictureWindow()->isVisible()) << "the report window's picture beside its list";
            EXPECT_EQ(list->PictureWindow()->size(), QSize(120, 80));
            report->BtnClose->click();
        });
        // The label is both sender and argument, as in a real click. The call returns once the
        // report's list has been closed, so the checks below see the state after that.
        emit list->SectionLabels(QStringLiteral("关联报表")).front()->clicked(list->SectionLabels(QStringLiteral("关联报表")).front());
        EXPECT_TRUE(child);
        EXPECT_FALSE(list->PictureWindow()->isVisible());
        EXPECT_FALSE(list->isHidden()) << "the list is back";
        EXPECT_EQ(TVQHelpListForm::OpenLists().size(), 1);
        EXPECT_TRUE(HelpHintActive) << "one list left: hints again";
        // Closes the last list, without which ShowFormHelpList would not return.
        list->BtnClose->click();
    });
    ShowFormHelpList(&window);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(TVQHelpListForm::OpenLists().isEmpty());
    EXPECT_FALSE(HelpHintActive);
}

// Switches a system and then a function, first as an ordinary operator and then as the super user,
// and compares the page with the database after each step.
TEST_P(HelpCentreTest, TheProductPagesSystemSwitchIsTheSuperUsersAndTheFunctionWindowsCancelLeavesThePage)
{
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgName, StopUseState, OutStartState, IfUserCfg, Exp) VALUES "
                          "('IFSTARTExamine', '审批流', 1, 1, 1, '单据要走审批流')"));
    // Turns the approval flow on for every bill kind, so that a count of zero at the end can only
    // come from the stop.
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1"));
    auto help = centre();
    help->ShowTopic(htkHome, QString(), QString());
    TVQHelpPrdForm* page = help->ProductPage();
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);
    TSubSysLabel* purchasing = page->Boxes().front();
    purchasing->Select();
    EXPECT_TRUE(purchasing->Selected());
    EXPECT_EQ(purchasing->CaptionColour(), QColor(Qt::red));
    ASSERT_FALSE(page->PanelDetail->isHidden());
    EXPECT_EQ(page->LabelSubSys->text(), QStringLiteral("采购管理:"));
    EXPECT_EQ(page->PanelStop->Label2->text(), QStringLiteral("    该系统可停用"));
    EXPECT_EQ(page->PanelStop->LabelStop->text(), QStringLiteral("停用"));

    // An ordinary operator is told, and the server would refuse him all the same.
    addOperator(*db, 2, seededPassword(2));
    // Two things change hands here: the connection's login, which the server judges by, and
    // LoginInfo below, which the page judges by. Both have to name the same operator for each half
    // of the test.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    emit page->PanelStop->LabelStop->clicked(page->PanelStop->LabelStop);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("只有超级管理员才能停用系统"));
    // Calls the switch directly, past the page's own check, to show that the refusal does not
    // depend on the page.
    EXPECT_ANY_THROW(SetSysStartStop(dm->DBConn, QStringLiteral("01"), false, QStringLiteral("P1")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = '01'")).toInt(), 1);

    // The super user stops it: the line turns after the server did.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
    // The stop is asked about first, and OK is the answer that carries it out.
    boxes.answers = {IDOK};
    emit page->PanelStop->LabelStop->clicked(page->PanelStop->LabelStop);
    EXPECT_EQ(scalar(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = '01'")).toInt(), 0);
    EXPECT_EQ(page->PanelStop->Label2->text(), QStringLiteral("    该系统已停用"));
    EXPECT_EQ(page->PanelStop->LabelStop->text(), QStringLiteral("启用"));
    // The pointer taken before the switch is used again, so the box has to be updated in place and
    // not made anew.
    EXPECT_FALSE(purchasing->InUse());
    EXPECT_TRUE(purchasing->Selected()) << "it stays chosen";
    // Being stopped outranks being chosen: the caption was red when the box was selected and is
    // grey now, though the box still is selected.
    EXPECT_EQ(purchasing->CaptionColour(), QColor(0x80, 0x80, 0x80)) << "a stopped system is grey";
    help->resize(1000, 700);
    saveScreenshot(help.get(), QStringLiteral("help-product-page"));

    // The switch window: Cancel leaves the page as it was; a stop clears the bill kinds' approval flow with it.
    const auto configurable = [&] { return captions(page->PanelFun->findChildren<THelpLabel*>()); };
    // The lambda collects the labels anew at each call, because a switch rebuilds them and an
    // earlier list would point to labels that are gone.
    ASSERT_TRUE(configurable().contains(QStringLiteral("审批流")));
    THelpLabel* examine = nullptr;
    // The search goes by the exact caption, which a stopped function no longer has. It must
    // therefore run before the stop.
    for (THelpLabel* l : page->PanelFun->findChildren<THelpLabel*>())
        if (l->text() == u"审批流") examine = l;
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<TVQHelpFunctionForm*>(QApplication::activeModalWidget())) w->btnCancel()->click();
    });
    // The label is used again for the second click. That works because Cancel leaves the list
    // unbuilt; after a real switch the pointer could not be relied on.
    emit examine->clicked(examine);
    EXPECT_TRUE(configurable().contains(QStringLiteral("审批流"))) << "nothing switched, nothing rebuilt";
    bool stopped = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TVQHelpFunctionForm*>(QApplication::activeModalWidget());
        if (!w) return;
        EXPECT_TRUE(w->FuncDesc->toPlainText().endsWith(QStringLiteral("    该功能可停用。")));
        boxes.answers = {IDOK};
        w->BitBtnStop->click();
        // The window has to turn over while it is still open: state, last sentence and the start
        // button are read before it is closed.
        stopped = !w->InUse() && w->FuncDesc->toPlainText().endsWith(QStringLiteral("    该功能已停用。")) && w->BitBtnStart->isVisibleTo(w);
        // Cancel after a stop merely closes the window. The stop has already been written, as the
        // query below shows.
        w->btnCancel()->click();
    });
    emit examine->clicked(examine);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(scalar(QStringLiteral("SELECT StopUseState FROM TAS114 WHERE CfgNo = 'IFSTARTExamine'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS030 WHERE ExamineFlowIfStart = 1")).toInt(), 0);
    EXPECT_TRUE(configurable().contains(QStringLiteral("审批流(已停用)")));
}

// Reports differ from bills: the common operations stand directly in the operation section, there
// is no flow section, and report layouts get a section of their own.
TEST_P(HelpCentreTest, TheReportPageListsTheCommonOperationsAndOpensTheirPage)
{
    // Offered: a complete layout naming no viewers; not: a query template, an
    // incomplete layout, another's layout for someone else, and one naming an
    // employee whose number holds the operator's.
    direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ObjectKind, ListNo, ReportHandlerNo, "
                          "ReportAccessingManList, ReportFilterComponentMessage, ReportTotalField, ReportListField) VALUES "
                          "(1, '按月汇总', '950', 0, 1, 'E9', NULL, 'f', 't', 'l'), (2, '查询模板', '950', 2, 2, 'E9', NULL, 'f', 't', 'l'), "
                          "(3, '半成品', '950', 0, 3, 'E9', NULL, 'f', NULL, 'l'), (4, '给别人的', '950', 0, 4, 'E9', '''E8''', 'f', 't', 'l'), "
                          "(5, '相近的', '950', 0, 5, 'E9', '''%1X''', 'f', 't', 'l')")
               .arg(dm->LoginInfo.HandlerNo.trimmed()));
    TestObjectPage page(TVqHelpObjectPage::ReportPage, nullptr);
    page.setDataModule(dm.get());
    page.ShowObjectPage(QStringLiteral("950"), QStringLiteral("采购报表"));
    // The title is the object's name with 介绍 after it, where the bill page shows the bare name of
    // the form or bill.
    EXPECT_EQ(page.PanelTitle->text(), QStringLiteral("采购报表介绍"));
    // Null, not hidden: this kind of page does not build the section at all.
    EXPECT_EQ(page.Section(QStringLiteral("PanelFlow")), nullptr);
    // Both operations of type 2 come, also 权限设置, although the operations seeded for 950 hold
    // number 1 alone.
    EXPECT_EQ(captions(page.SectionLabels(QStringLiteral("PanelCZ"))), (QStringList{QStringLiteral("新增"), QStringLiteral("权限设置")}));
    EXPECT_EQ(captions(page.SectionLabels(QStringLiteral("PanelYZYH"))), QStringList{QStringLiteral("报表须知")});
    // Of the five layouts inserted above only number 1 passes. Each of the others fails a
    // different condition, so a lost condition shows up as one extra name.
    EXPECT_EQ(captions(page.SectionLabels(QStringLiteral("PanelZDY"))), QStringList{QStringLiteral("按月汇总")});
    page.LabelClick(page.SectionLabels(QStringLiteral("PanelCZ"))[1]);
    EXPECT_EQ(page.helpPage, TVqHelpObjectForm::pgCommonOperations);
    EXPECT_EQ(page.helpRow, QStringLiteral("权限设置"));

    TestObjectPage base(TVqHelpObjectPage::BasePage, nullptr);
    // On a base data page operations have their own page in the help window, unlike on the report
    // page, where the click above led to the common ones. An unknown section falls back to the
    // description.
    EXPECT_EQ(base.StartPageOf(QStringLiteral("2"), QStringLiteral("2")), TVqHelpObjectForm::pgOperations);
    EXPECT_EQ(page.StartPageOf(QStringLiteral("9"), QString()), TVqHelpObjectForm::pgDescription);
}

// One window is filled four times for different objects and operators, which also checks that
// nothing is left over from the time before.
TEST_P(HelpCentreTest, TheObjectHelpWindowShowsThePagesWithItems)
{
    TVqHelpObjectForm w;
    w.setDataModule(dm.get());
    // A common operation asked for on the operation page.
    w.ShowObjectHelp(901, QString(), QStringLiteral("2_1"), nullptr, TVqHelpObjectForm::pgOperations, QString());
    // No title was passed, so the caption is made from the object's name and 帮助. A title that is
    // passed is taken as it stands, as the report below shows.
    EXPECT_EQ(w.Caption(), QStringLiteral("采购订单 帮助"));
    EXPECT_EQ(w.PageControlHelp->currentIndex(), TVqHelpObjectForm::pgCommonOperations);
    EXPECT_EQ(w.GridTY->currentItem()->text(), QStringLiteral("新增"));
    // The mark uses full-width brackets here, while functions use plain ones. Texts compared
    // across the pages have to keep that difference.
    EXPECT_EQ(w.GridTY->item(1)->text(), QStringLiteral("打印（已停用）")) << "stopped for the product";
    // The text starts with the item's name and a colon; the description follows on its own line,
    // indented by four spaces.
    EXPECT_EQ(w.RichEditTY->toPlainText(), QStringLiteral("新增：\n    新增一张单据"));
    EXPECT_EQ(w.FObjectDescr->toPlainText(), QStringLiteral("    记录向供应商订货的单据。"));
    EXPECT_EQ(w.PageControlHelp->tabText(TVqHelpObjectForm::pgCommonOperations), QStringLiteral("通用操作说明"));
    EXPECT_FALSE(w.PageVisible(TVqHelpObjectForm::pgVideo));
    EXPECT_NE(w.FlowForm(), nullptr);

    // The super user switches functions; a document read shows so.
    w.PageControlHelp->setCurrentIndex(TVqHelpObjectForm::pgFunctions);
    // Asked relative to the window, because the window itself is not shown and isVisible would be
    // false for all its children.
    EXPECT_TRUE(w.BtnGN->isVisibleTo(&w));
    EXPECT_EQ(w.BtnGN->text(), QStringLiteral("停用"));
    w.GridGN->setCurrentRow(1);
    // The button names what it would do, not the present state: FN2 is stopped, so it offers 启用,
    // while the label beside it tells the state.
    EXPECT_EQ(w.BtnGN->text(), QStringLiteral("启用"));
    EXPECT_EQ(w.LabelGN->text(), QStringLiteral("该功能已停用"));
    w.PageControlHelp->setCurrentIndex(TVqHelpObjectForm::pgMustKnow);
    EXPECT_EQ(w.GridYZYH->item(1)->text(), QStringLiteral("已读须知 (已阅)"));
    EXPECT_TRUE(w.BtnKnow->isVisibleTo(&w));
    // Called twice on purpose: the second call must not add a second row for the same employee and
    // notice, so the count stays 1.
    w.MarkKnown();
    w.MarkKnown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF346 WHERE HandlerID = '1' AND InfoNo = 'I1'")).toInt(), 1);
    EXPECT_EQ(w.GridYZYH->currentItem()->text(), QStringLiteral("单据须知 (已阅)"));
    EXPECT_FALSE(w.BtnKnow->isVisibleTo(&w));

    // A report's common operations are its operations; another operator may not switch.
    dm->LoginInfo.LoginID = 7;
    w.ShowObjectHelp(950, QString(), QString(), nullptr, TVqHelpObjectForm::pgFunctions, QStringLiteral("报表"));
    EXPECT_EQ(w.Caption(), QStringLiteral("报表"));
    EXPECT_EQ(w.PageControlHelp->tabText(TVqHelpObjectForm::pgCommonOperations), QStringLiteral("操作说明"));
    w.ShowObjectHelp(901, QString(), QStringLiteral("FN2"), nullptr, TVqHelpObjectForm::pgFunctions, QString());
    // The key FN2 picks the second row. The stopped function can still be read about by this
    // operator; just the button is withheld.
    EXPECT_EQ(w.GridGN->currentRow(), 1);
    EXPECT_FALSE(w.BtnGN->isVisibleTo(&w));
    // An object without help hides every page (the configuration
    // operations would come with every object).
    direct(QStringLiteral("DELETE FROM TAS169 WHERE HandleType = 2"));
    w.ShowObjectHelp(960, QString(), QString(), nullptr, TVqHelpObjectForm::pgDescription, QString());
    EXPECT_TRUE(w.PageControlHelp->isHidden());
}

// Checks the entry points a form uses: each answers false when there is nothing to show, and then
// no window may appear.
TEST_P(HelpCentreTest, TheFormsHelpRoutinesAnswerWhetherThereIsHelpOfTheKind)
{
    orvia::modules::help::registerHelpModule();
    // Qt's class name includes the namespaces. The null test lets a missing registration fail as
    // an unequal string instead of a crash.
    EXPECT_EQ(HelpCenterClass() ? QString::fromLatin1(HelpCenterClass()->className()) : QString(), QStringLiteral("orvia::help::TVQHelpMainForm"));
    EXPECT_EQ((TVqHelpObjectForm::StartPageOfKind(QStringLiteral("3"))), TVqHelpObjectForm::pgDescription);
    QWidget owner;
    struct Case {
        int object;
        const char* kind;
        // Kinds 1 to 4 have items for 901 and kind 5 has none. 902 has no main form and so no
        // items, which gives false even for kind 3, the description.
        bool shown;
    } cases[] = {{901, "1", true}, {901, "2", true}, {901, "3", true}, {901, "4", true}, {901, "5", false}, {902, "1", false}, {902, "3", false}};
    for (const Case& c : cases) {
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            if (auto* w = qobject_cast<TForm*>(QApplication::activeModalWidget())) {
                opened = true;
                w->setModalResult(mrCancel);
            }
        });
        EXPECT_EQ(ExecuteObjectHelp(&owner, c.object, QString(), QLatin1String(c.kind), QStringLiteral("标题")), c.shown) << c.object << c.kind;
        // When no window opens, the timer is still waiting after the call. It has to fire now,
        // while opened still exists, and not inside the window of the next case.
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, c.shown) << c.object << c.kind;
    }
    // The field help of a form: its object's fields alone, or the phrase.
    TvqRootForm form;
    form.setDataModule(dm.get());
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);
    // 901 has two fields with help and 960 has none, so the first pass opens the window and the
    // second shows the message.
    for (int object : {901, 960}) {
        form.ObjectNo = object;
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* w = qobject_cast<TVqHelpObjectForm*>(QApplication::activeModalWidget())) {
                // Packs title, size, page and tab bar into one string. In the expected text
                // 700x450 is the size, the first 1 is the field page and the second 1 says that
                // the tab bar is hidden.
                shown = QStringLiteral("%1 %2x%3 %4 %5")
                            .arg(w->Caption())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(w->PageControlHelp->currentIndex())
                            .arg(w->PageControlHelp->tabBar()->isHidden());
                w->setModalResult(mrCancel);
            }
        });
        form.ShowFieldHelp();
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, object == 901 ? QStringLiteral("采购订单字段说明 700x450 1 1") : QString()) << object;
    }
    // One message for two passes: it comes from 960, and 901 opened its window without one.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, form.GetPhrase(1170));

    // No main window here: the help centre cannot open.
    EXPECT_FALSE(ShowHelpCenter(&owner, htkObject, QStringLiteral("901"), QStringLiteral("采购订单")));
}

// Covers the way from the search box to a topic: the check of the text, the kept result, the
// filters over it and the opening of a row.
TEST_P(HelpCentreTest, TheSearchFindsTopicsByTheirTextAndOpensThem)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);
    // Built by hand because centre() makes the plain class. The order is the same: data module
    // first, then Initialize.
    TestHelpCentre help;
    help.setDataModule(dm.get());
    help.Initialize();
    // Blanks count as empty. The message comes before a search window is made, so SearchForm is
    // still null.
    help.QSearchText->setText(QStringLiteral("  "));
    help.SpeedButton2Click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("请输入搜索信息。"));
    EXPECT_EQ(help.SearchForm(), nullptr);

    help.QSearchText->setText(QStringLiteral("订单' OR '1'='1"));
    help.SpeedButton2Click();
    TVqHelpSearchForm* search = help.SearchForm();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->ShownRows().isEmpty()) << "the typed text is searched for as it stands";
    help.QSearchText->setText(QStringLiteral("订单"));
    help.SpeedButton2Click();
    // Two for the two real searches; the blank one did not get that far. Both use the same search
    // window, which is why the pointer taken after the first still serves.
    EXPECT_EQ(help.searchShown, 2);
    // A row reads kind|name. 采购订单 comes twice because 901 and 904 share the name, and the rows are
    // not merged.
    EXPECT_EQ(search->ShownRows(), (QStringList{QStringLiteral("对象|采购订单"), QStringLiteral("对象|销售订单"), QStringLiteral("对象|采购订单"),
                                                QStringLiteral("流程|订单流程")}));
    // The counter tells a query from a redisplay, which the rows alone would not show.
    const int searches = search->SearchCount();
    search->SetSearchText(QStringLiteral("订单"));
    EXPECT_EQ(search->SearchCount(), searches) << "the same text shows the result kept";

    struct Case {
        bool objects, flows;
        const char* filter;
        // With neither box ticked the result is the same as with both: 4 rows. The filter works on
        // what the boxes let through, so 销售 finds one object, and none once only flows are shown.
        int rows;
    } cases[] = {{true, true, "", 4}, {false, true, "", 1}, {true, false, "", 3}, {false, false, "", 4}, {true, true, "销售", 1},
                 {true, true, "流程", 1}, {false, true, "销售", 0}};
    for (const Case& c : cases) {
        search->CheckObject->setChecked(c.objects);
        search->CheckFlow->setChecked(c.flows);
        search->QFilter->setText(QString::fromUtf8(c.filter));
        EXPECT_EQ(search->ShownRows().size(), c.rows) << c.objects << c.flows << c.filter;
    }
    search->QFilter->clear();
    search->CheckObject->setChecked(false);
    // The row number counts the rows on show, not those of the full result. With only flows left,
    // row 0 is 订单流程, and its flow leads to object 901.
    search->OpenRow(0);
    EXPECT_EQ(help.CurrentObject(), QStringLiteral("901")) << "a flow opens its object";
    EXPECT_EQ(help.CurrentPage(), help.ObjectPage(1));
    search->SetSearchText(QStringLiteral("采购订货"));
    search->CheckObject->setChecked(true);
    // The name 采购订货 belongs to two systems, 0101 and 0201. Row 1 is the second, so the row must
    // open by its own code and not by its name.
    search->OpenRow(1);
    EXPECT_EQ(help.CurrentSystem(), QStringLiteral("0201"));

    // The prompt shows while the box is empty and without the focus.
    THintDBEdit edit;
    edit.NullText = QStringLiteral("请输入搜索信息");
    EXPECT_TRUE(edit.PromptShown());
    edit.show();
    // Qt gives the focus to a widget only in the active window, and offscreen nobody activates
    // one, so it is done here and the events are run before the focus is asserted.
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(edit.hasFocus());
    EXPECT_FALSE(edit.PromptShown());
    edit.clearFocus();
    // Without the focus again, the prompt now stays away because of the text alone.
    edit.setText(QStringLiteral("x"));
    EXPECT_FALSE(edit.PromptShown());
}

// Saves pictures of the main windows. An empty result from saveScreenshot means that nothing was
// written, which is all that is checked here.
TEST_P(HelpCentreTest, Screenshots)
{
    auto help = centre();
    help->resize(1100, 700);
    // The window is really shown, unlike in most tests above, so that its layout is carried out
    // before the picture is taken.
    help->ShowAsWindow();
    help->Navigate(TVQHelpMainForm::nkSystem, QStringLiteral("01"), QStringLiteral("采购管理"));
    help->Navigate(TVQHelpMainForm::nkObject, QStringLiteral("901"), QStringLiteral("采购订单"));
    EXPECT_FALSE(saveScreenshot(help.get(), QStringLiteral("help-centre-bill-page")).isEmpty());
    help->ShowTopic(htkHome, QString(), QString());
    EXPECT_FALSE(saveScreenshot(help.get(), QStringLiteral("help-centre-home")).isEmpty());
    help->hide();
    TVqHelpObjectForm w;
    w.setDataModule(dm.get());
    // H3 is the seeded key of the field 数量, so the window is opened for that item on the field
    // page.
    w.ShowObjectHelp(901, QString(), QStringLiteral("H3"), nullptr, TVqHelpObjectForm::pgFields, QString());
    w.ShowAsWindow();
    EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("object-help-window")).isEmpty());
    w.hide();
}

// Instantiates the parameterised tests for the two backends; a TEST_P body without an
// instantiation does not run.
ORVIA_BOTH_BACKENDS(HelpCentreTest);

} // namespace
