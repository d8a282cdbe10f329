// The budget work area offscreen: the home page's chart, one tab and one
// host per report (opened again, reused), the data entry, manual data and
// structure pages of a report,
// the refresh back to "首页", the page kinds the operator's rights give, and
// the close action standing once on the last item of a menu.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/entry/TTAF220_InputForm.h"
#include "modules/reports/budget/entry/TTAF231Form.h"
#include "modules/reports/budget/setup/TTAF221_1Form.h"
#include "modules/reports/budget/workarea/TBudgetIntegrationForm.h"
#include "modules/reports/budget/workarea/TTAF220_1Form.h"
#include "modules/reports/budget/workarea/TUserDefinedReportMain.h"

#include "framework/controls/content/TTreeChartGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

TEST(BudgetPageKinds, TheStructureWithoutItsRightGivesTheNextPageTheOperatorHolds)
{
    struct Case {
        BudgetPageRights rights;
        PageKind asked, given;
    };
    const Case cases[] = {
        {{false, false, true, false}, PageKind::Structure, PageKind::Data},
        {{false, true, false, false}, PageKind::Structure, PageKind::Exec},
        {{true, false, false, false}, PageKind::Structure, PageKind::Report},
        {{true, true, true, true}, PageKind::Structure, PageKind::Structure},
        {{false, false, true, false}, PageKind::Report, PageKind::Report},
        {{false, false, false, false}, PageKind::Structure, PageKind::Structure},
    };
    for (const Case& c : cases) EXPECT_EQ(int(AllowedPageKind(c.asked, c.rights)), int(c.given));
}

TEST(BudgetActionsMenu, TheCloseActionStandsOnceOnTheLastItem)
{
    QAction close(QStringLiteral("退出"));
    QMenu withExit;
    QAction* refresh = withExit.addAction(QStringLiteral("刷新"));
    withExit.addAction(QStringLiteral("退出"));
    PutActionLast(withExit, &close);
    EXPECT_EQ(withExit.actions(), (QList<QAction*>{refresh, &close}));
    PutActionLast(withExit, &close);
    EXPECT_EQ(withExit.actions(), (QList<QAction*>{refresh, &close})) << "handed over again";
    QMenu plain;
    QAction* add = plain.addAction(QStringLiteral("新增"));
    PutActionLast(plain, &close);
    EXPECT_EQ(plain.actions(), (QList<QAction*>{add, &close}));
    QMenu empty;
    PutActionLast(empty, &close);
    EXPECT_TRUE(empty.actions().isEmpty());
}

class WorkAreaTest : public BudgetTest {};

TEST_P(WorkAreaTest, EachReportHasOneTabAndOneHostKeptForItsPages)
{
    auto main = make<TUserDefinedReportMain>();
    ASSERT_EQ(main->tbcNavigation->count(), 1);
    EXPECT_EQ(main->tbcNavigation->tabText(0), QStringLiteral("首页"));
    TBudgetIntegrationForm* home = main->Host(QStringLiteral("0"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Kind(), PageKind::Home);
    EXPECT_EQ(home->Title(), QStringLiteral("全面预算首页"));
    EXPECT_FALSE(home->Panel2->isVisibleTo(home)) << "the home page has no link bar";
    auto* chart = qobject_cast<TTAF220_1Form*>(home->Page(QStringLiteral("SY")));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->HasBudgetRights());

    // From the chart: a double click asks for the report's data entry; the report's host opens.
    ASSERT_TRUE(chart->SelectChartReport(QStringLiteral("N3")));
    chart->OpenReportFromChart();
    EXPECT_EQ(main->CurrentReport(), QStringLiteral("N3"));
    EXPECT_EQ(main->tbcNavigation->count(), 2);
    EXPECT_EQ(main->tbcNavigation->tabText(1), QStringLiteral("收入预算"));
    // N3 has items and columns: its data entry page, with the page's title and menu.
    TBudgetIntegrationForm* n3 = main->Host(QStringLiteral("N3"));
    ASSERT_NE(n3, nullptr);
    EXPECT_EQ(n3->Kind(), PageKind::Data);
    auto* input = qobject_cast<TTAF220_InputForm*>(n3->Page(QStringLiteral("LR")));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->ReportNo(), QStringLiteral("N3"));
    EXPECT_EQ(n3->CurrentMenu(), input->GetActionMenu());
    EXPECT_EQ(n3->Title(), input->GetTitle());
    // Execution values: the report's manual data page, its hidden tool bar's work in the host's menu.
    n3->CheckBox3->click();
    EXPECT_EQ(n3->Kind(), PageKind::Exec);
    auto* manual = qobject_cast<TTAF231Form*>(n3->Page(QStringLiteral("TAF231")));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->ReportNo(), QStringLiteral("N3"));
    EXPECT_TRUE(manual->isVisibleTo(n3));
    EXPECT_FALSE(input->isVisibleTo(n3));
    EXPECT_FALSE(manual->findChild<QToolBar*>(QStringLiteral("ToolBar"))->isVisibleTo(manual));
    ASSERT_NE(n3->CurrentMenu(), nullptr);
    for (const char* work : {"actAppend", "actEdit", "actDelete", "actPost"})
        EXPECT_TRUE(n3->CurrentMenu()->actions().contains(manual->Action(QString::fromLatin1(work)))) << work;
    EXPECT_FALSE(n3->CurrentMenu()->actions().contains(manual->Action(QStringLiteral("actClose"))));
    EXPECT_EQ(n3->Title(), QStringLiteral("收入预算"));
    n3->CheckBox2->click();
    EXPECT_EQ(n3->Page(QStringLiteral("LR")), input) << "the data page is kept";

    // The structure page of N1, then N1 again from its tab: the same host, no second tab.
    main->OpenReportPage(QStringLiteral("N1"), 2);
    TBudgetIntegrationForm* n1 = main->Host(QStringLiteral("N1"));
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->Kind(), PageKind::Structure);
    auto* setup = qobject_cast<TTAF221_1Form*>(n1->Page(QStringLiteral("JG")));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->CurrentReport(), QStringLiteral("N1"));
    EXPECT_EQ(n1->Title(), QStringLiteral("费用预算"));
    EXPECT_EQ(main->tbcNavigation->count(), 3);
    main->tbcNavigation->setCurrentIndex(0);
    EXPECT_EQ(main->CurrentReport(), QStringLiteral("0"));
    main->tbcNavigation->setCurrentIndex(2);
    EXPECT_EQ(main->Host(QStringLiteral("N1")), n1);
    EXPECT_EQ(n1->Page(QStringLiteral("JG")), setup) << "its page is kept";
    EXPECT_EQ(n1->Kind(), PageKind::Structure);
    EXPECT_EQ(main->tbcNavigation->count(), 3);
    EXPECT_EQ(main->HostCount(), 3);

    // The close action on the shown menu once, also after it is handed over again.
    QAction close(QStringLiteral("退出"));
    main->SetCloseAction(&close);
    main->SetCloseAction(&close);
    ASSERT_NE(n1->CurrentMenu(), nullptr);
    EXPECT_EQ(n1->CurrentMenu()->actions().count(&close), 1);
    EXPECT_EQ(n1->CurrentMenu()->actions().last(), &close);

    // A refresh leaves "首页" alone and reopens the current report's host on kind 1.
    main->RefreshAll();
    EXPECT_EQ(main->tbcNavigation->count(), 2);
    EXPECT_EQ(main->Host(QStringLiteral("N1"))->Kind(), PageKind::Home);
}

} // namespace

ORVIA_BOTH_BACKENDS(WorkAreaTest);
