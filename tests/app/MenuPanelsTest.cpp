// The module panels of the menu pages and their controller bar, offscreen.

#include "framework/controls/TPanelButton.h"
#include "framework/controls/TPanelModule.h"
#include "framework/controls/TPanelModuleContrl.h"
#include "framework/controls/TMenuModule.h"
#include "framework/controls/TMenuObject.h"
#include "framework/controls/TMyImageEx.h"
#include "framework/controls/lookup/TPopListFrm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace orvia::testing {
namespace {

class ModulePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = std::make_unique<QWidget>();
        page->resize(800, 900);
        bar = new TPanelModuleContrl(page.get());
        bar->setGeometry(0, 874, 800, 26);
        page->show();
    }

    TPanelModule* module(const QString& title, int top)
    {
        auto* m = new TPanelModule(page.get());
        m->SetTitle(title);
        m->setGeometry(0, top, 800, 100);
        m->show();
        return m;
    }

    std::unique_ptr<QWidget> page;
    TPanelModuleContrl* bar = nullptr;
};

TEST_F(ModulePanelTest, AModuleIsListedOnceAndItsButtonShowsWhileItIsMinimised)
{
    TPanelModule* a = module(QStringLiteral("采购管理"), 0);
    bar->AddModule(a);
    bar->AddModule(a);
    EXPECT_EQ(bar->ModuleList().size(), 1);
    EXPECT_EQ(bar->findChildren<TPanelButton*>().size(), 1);
    EXPECT_EQ(a->ViewMode(), TViewMode::ViMax) << "a visible module counts as shown";
    EXPECT_TRUE(bar->ShownButtons().isEmpty());

    int changes = 0;
    bar->OnVisChange = [&](TPanelModule* m) { changes += m == a; };
    a->TitleButton()->click();
    EXPECT_EQ(a->ViewMode(), TViewMode::ViMin);
    EXPECT_TRUE(a->isHidden());
    ASSERT_EQ(bar->ShownButtons().size(), 1);
    TPanelButton* b = bar->ButtonOf(a);
    EXPECT_EQ(b->Caption(), u"采购管理");
    EXPECT_EQ(b->width(), b->NaturalWidth());
    EXPECT_GT(changes, 0);

    // A new title resizes the button.
    const int before = b->width();
    a->SetTitle(QStringLiteral("采购管理和供应商往来"));
    EXPECT_EQ(b->Caption(), u"采购管理和供应商往来");
    EXPECT_GT(b->width(), before);
    EXPECT_EQ(b->width(), b->NaturalWidth());

    b->Click();
    EXPECT_EQ(a->ViewMode(), TViewMode::ViMax);
    EXPECT_FALSE(a->isHidden());
    EXPECT_TRUE(bar->ShownButtons().isEmpty());

    // Added while minimised: its button is there at once.
    TPanelModule* c = module(QStringLiteral("库存"), 300);
    c->SetViewMode(TViewMode::ViMin);
    bar->AddModule(c);
    ASSERT_EQ(bar->ShownButtons().size(), 1);
    EXPECT_EQ(bar->ShownButtons().first()->Module(), c);
}

TEST_F(ModulePanelTest, RestoringStacksTheVisibleModulesFromTheHighestInTheOrderAdded)
{
    TPanelModule* a = module(QStringLiteral("一"), 40);
    TPanelModule* b = module(QStringLiteral("二"), 200);
    TPanelModule* c = module(QStringLiteral("三"), 500);
    for (TPanelModule* m : {a, b, c}) bar->AddModule(m);
    a->MinimizeClick();
    c->MinimizeClick();
    const QList<TPanelButton*> shown = bar->ShownButtons();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->Module(), a) << "the buttons stand in the order the modules were added";
    EXPECT_EQ(shown[0]->x(), 0);
    EXPECT_EQ(shown[1]->x(), shown[0]->width());

    bar->ButtonClick(bar->ButtonOf(c));
    EXPECT_EQ(b->y(), 40) << "from the top of the highest listed module";
    EXPECT_EQ(c->y(), 140);
    ASSERT_EQ(bar->ShownButtons().size(), 1);
    EXPECT_EQ(bar->ShownButtons().first()->x(), 0);

    // The page frees a module and then clears the bar.
    delete b;
    bar->Clear();
    EXPECT_TRUE(bar->ModuleList().isEmpty());
    EXPECT_TRUE(bar->findChildren<TPanelButton*>().isEmpty());
    a->SetViewMode(TViewMode::ViMax); // no longer bound
}

TEST_F(ModulePanelTest, TheTitleStripFollowsTheMargins)
{
    TPanelModule* m = module(QStringLiteral("销售"), 0);
    EXPECT_EQ(m->TitleLine()->geometry(), QRect(75, 25, 800 - 150, 1));
    EXPECT_EQ(m->TitleButton()->pos(), QPoint(76, 1));
    m->SetLeftMargin(10);
    m->SetRightMargin(20);
    EXPECT_EQ(m->TitleLine()->geometry(), QRect(10, 25, 770, 1));
    EXPECT_EQ(m->TitleButton()->pos(), QPoint(11, 1));
    EXPECT_EQ(m->TitleLabel()->pos(), QPoint(11 + 21 + 4, 6));
    m->SetViewMode(TViewMode::ViNone);
    EXPECT_TRUE(m->isHidden());
}

// ---------------------------------------------------------------- menu modules

std::vector<TMenuEntry> entries(int count, bool rights = true)
{
    std::vector<TMenuEntry> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({2200 + i, QStringLiteral("K%1").arg(i), QStringLiteral("对象%1").arg(i), 1, rights || i % 2 == 0});
    return out;
}

TEST_F(ModulePanelTest, AMenuModuleLaysItsEntriesInRowsOfColumnsUnderItsTitleAndFollowsItsWidth)
{
    auto* m = new TMenuModule(page.get(), QStringLiteral("采购管理"), QStringLiteral("2"));
    m->resize(800, 100);
    m->Build(entries(6));
    const QList<TMenuObject*> items = m->EntryItems();
    ASSERT_EQ(items.size(), 6);
    const int w = (800 - 150) / 4;
    EXPECT_EQ(items[0]->geometry(), QRect(75, TPanelModule::TitleHeight, w, 22));
    EXPECT_EQ(items[3]->width(), w - 5) << "the last of a row is narrower";
    EXPECT_EQ(items[2]->width(), w);
    EXPECT_EQ(items[4]->pos(), QPoint(80, TPanelModule::TitleHeight + 22)) << "a second row, five pixels in";
    EXPECT_EQ(m->FullHeight(), TPanelModule::TitleHeight + 22 + 50);
    EXPECT_EQ(m->height(), m->FullHeight());
    EXPECT_EQ(m->Title(), u"采购管理");
    EXPECT_EQ(m->Entry(2203), items[2]);

    m->resize(500, m->height());
    const int narrow = (500 - 150) / 4;
    EXPECT_EQ(items[1]->geometry(), QRect(75 + narrow, TPanelModule::TitleHeight, narrow, 22));
    EXPECT_EQ(items[4]->x(), 75) << "after a resize every row starts at the first entry's left";
    EXPECT_EQ(items[5]->x(), 75 + narrow);
    EXPECT_EQ(items[4]->y(), TPanelModule::TitleHeight + 22) << "the tops stay";
}

TEST_F(ModulePanelTest, AMenuModuleFoldsToItsTitleStripAndHidesWhenItHasNoEntry)
{
    auto* m = new TMenuModule(page.get(), QStringLiteral("销售管理"), QStringLiteral("3"));
    m->resize(800, 100);
    m->Build(entries(2));
    m->show();
    int changes = 0;
    m->OnViewModeChange = [&](TPanelModule*) { ++changes; };
    const int full = m->height();
    m->TitleButton()->click();
    EXPECT_TRUE(m->Collapsed());
    EXPECT_EQ(m->height(), TPanelModule::TitleHeight);
    EXPECT_FALSE(m->isHidden()) << "folded, not minimised away";
    EXPECT_EQ(m->TitleButton()->toolTip(), u"展开");
    m->TitleButton()->click();
    EXPECT_FALSE(m->Collapsed());
    EXPECT_EQ(m->height(), full);
    EXPECT_EQ(m->TitleButton()->toolTip(), u"收起");
    EXPECT_EQ(changes, 2);

    auto* none = new TMenuModule(page.get(), QStringLiteral("空"), QStringLiteral("4"));
    none->show();
    none->Build({});
    EXPECT_TRUE(none->isHidden());

    auto* untitled = new TMenuModule(page.get(), QStringLiteral("我的对象"), QStringLiteral("-1"));
    untitled->SetHideTitle(true);
    untitled->resize(800, 100);
    untitled->Build(entries(1));
    EXPECT_EQ(untitled->EntryItems().first()->y(), TMenuModule::HiddenTitleTop);
}

TEST_F(ModulePanelTest, AnEntryWithoutRightIsGreyYetReportsItsClickAndTheRightsButtonViewsTheModulesObjects)
{
    auto* m = new TMenuModule(page.get(), QStringLiteral("采购管理"), QStringLiteral("2"));
    m->resize(800, 100);
    m->Build(entries(3, false));
    m->show();
    QList<int> clicked;
    m->OnEntryClick = [&](const TMenuEntry& e) {
        clicked << e.ObjectNo;
        m->Build(entries(3, false)); // the page rebuilds what was clicked
    };
    TMenuObject* first = m->Entry(2201);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Label()->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(first->Label()->toolTip(), u"没有权限");
    QTest::mouseClick(first->Label(), Qt::LeftButton);
    EXPECT_EQ(clicked, QList<int>{2201}) << "the owner decides what a grey entry does";
    EXPECT_EQ(m->UsableEntryCount(), 1);

    EXPECT_EQ(m->RightsButton(), nullptr) << "no handler, no button";
    QList<int> viewed;
    m->SetRightsHandler([&](const QList<int>& objects) { viewed = objects; });
    ASSERT_NE(m->RightsButton(), nullptr);
    EXPECT_TRUE(m->RightsButton()->isVisible());
    EXPECT_EQ(m->RightsButton()->geometry().right(), 800 - 75 - 1);
    QAction* view = m->RightsButton()->menu()->actions().value(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(), u"权限查看");
    view->trigger();
    EXPECT_EQ(viewed, (QList<int>{2201, 2202, 2203}));
}

TEST_F(ModulePanelTest, RowsOfOneObjectMakeOneEntryWhoseMarkerListsItsReportsAndOpensTheOneChosen)
{
    auto* m = new TMenuModule(page.get(), QStringLiteral("报表"), QStringLiteral("5"));
    m->Mode = TMenuModule::TEntryMode::OnePerObject;
    m->resize(800, 100);
    m->Build({{10, QStringLiteral("R10"), QStringLiteral("销售报表"), 2, true},
              {10, QStringLiteral("R10"), QStringLiteral(" 我的销售表 "), 2, true},
              {11, QStringLiteral("R11"), QStringLiteral("采购报表"), 2, true}});
    m->show();
    ASSERT_EQ(m->EntryCount(), 2);
    TMenuObject* grouped = m->Entry(10);
    ASSERT_NE(grouped, nullptr);
    auto* marker = qobject_cast<TMyImageEx*>(grouped->Marker());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(m->Entry(11)->Marker(), nullptr) << "one row, no marker";
    EXPECT_EQ(marker->toolTip(), u"显示自定义报表");
    EXPECT_EQ(marker->geometry().right(), grouped->width() - 2) << "at the entry's right end";
    EXPECT_EQ(marker->y(), 4);

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(marker->Image(), &enter);
    EXPECT_TRUE(marker->FrameShown());
    EXPECT_EQ(grouped->palette().color(QPalette::Window), QColor(112, 205, 248)) << "the entry is pointed at";
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), marker->Image()->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(marker->Image(), &move);
    TPopListFrm* list = m->ReportList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    QStringList names;
    for (QLabel* l : list->Labels()) names << l->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("销售报表"), QStringLiteral("我的销售表")}));
    EXPECT_EQ(list->width(), grouped->width());

    QStringList opened;
    m->OnEntryClick = [&](const TMenuEntry& e) { opened << e.Caption.trimmed(); };
    QTest::mouseClick(list->Labels()[1], Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("我的销售表")}) << "the chosen report, not its object";
    EXPECT_FALSE(list->isVisible());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(marker->Image(), &leave);
    EXPECT_FALSE(marker->FrameShown());
    EXPECT_EQ(grouped->palette().color(QPalette::Window), QColor(Qt::white));

    // One row per entry: a report template carries the user-defined mark.
    auto* rowsModule = new TMenuModule(page.get(), QStringLiteral("报表"), QStringLiteral("6"));
    rowsModule->resize(800, 100);
    rowsModule->Build({{10, QStringLiteral("R10"), QStringLiteral("销售报表"), 2, true},
                       {10, QStringLiteral("R10"), QStringLiteral("模板甲"), 5, true, false, QStringLiteral("1")}});
    ASSERT_EQ(rowsModule->EntryCount(), 2);
    EXPECT_EQ(rowsModule->Entry(10)->Marker(), nullptr);
    QWidget* mark = rowsModule->EntryItems()[1]->Marker();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->toolTip(), u"此为自定义报表，可右键设置隐藏");
}

TEST_F(ModulePanelTest, AnEntryCutByItsColumnShowsItsWholeCaptionWhilePointedAt)
{
    auto* m = new TMenuModule(page.get(), QStringLiteral("采购管理"), QStringLiteral("2"));
    m->resize(400, 100); // columns of (400 - 150) / 4 = 62 pixels
    m->Build({{2201, QStringLiteral("K1"), QStringLiteral("采购入库单据的汇总与明细查询"), 1, true},
              {2202, QStringLiteral("K2"), QStringLiteral("订单"), 1, true}});
    m->show();
    TMenuObject* cut = m->Entry(2201);
    const int column = cut->width();
    ASSERT_LT(column, cut->NaturalWidth());
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(cut->Label(), &enter);
    EXPECT_EQ(cut->width(), cut->NaturalWidth());
    QCoreApplication::sendEvent(cut->Label(), &leave);
    EXPECT_EQ(cut->width(), column) << "back to its column";
    TMenuObject* whole = m->Entry(2202);
    const int short_ = whole->width();
    QCoreApplication::sendEvent(whole->Label(), &enter);
    EXPECT_EQ(whole->width(), short_) << "a caption that fits keeps its width";
}

TEST_F(ModulePanelTest, UnusableEntriesMayBeLeftOutAndAnEmptyModuleMayBeKept)
{
    struct Case {
        const char* name;
        bool showUnusable, keepWhenEmpty, anyRight;
        int entries;
        bool shown;
    } cases[] = {
        {"grey entries shown", true, false, false, 3, true},
        {"unusable left out", false, false, true, 1, true},
        {"nothing left: hidden", false, false, false, 0, false},
        {"nothing left: kept", false, true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* m = new TMenuModule(page.get(), QStringLiteral("采购管理"), QStringLiteral("2"));
        m->ShowUnusable = c.showUnusable;
        m->KeepWhenEmpty = c.keepWhenEmpty;
        m->resize(800, 100);
        m->show();
        std::vector<TMenuEntry> rows = entries(3, false);
        if (!c.anyRight)
            for (TMenuEntry& r : rows) r.HasRight = false;
        m->Build(rows);
        EXPECT_EQ(m->EntryCount(), c.entries);
        EXPECT_EQ(m->isVisible(), c.shown);
        if (c.entries == 1) EXPECT_NE(m->Entry(2202), nullptr) << "the one he may use";
        delete m;
    }
}

} // namespace
} // namespace orvia::testing
