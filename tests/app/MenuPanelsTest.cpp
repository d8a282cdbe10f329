// The module panels of the menu pages and their controller bar, offscreen.

#include "framework/controls/TPanelButton.h"
#include "framework/controls/TPanelModule.h"
#include "framework/controls/TPanelModuleContrl.h"

#include <QLabel>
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

} // namespace
} // namespace orvia::testing
