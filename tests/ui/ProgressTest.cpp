/*
 * Checks the progress window, the wait box and the title strip through their public calls. One
 * test compares percent texts; the next drives the one shared window from ShowProgress to
 * CloseProgress while a line edit in an active form has to keep the focus. The last feeds
 * underscore-separated text to the title panel, reads its labels back and then checks which
 * buttons show for the window's hints.
 */
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/TitlePanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

TEST(Progress, PercentRoundsHalfToEvenAndEmptyRangeIsZero)
{
    // One of eight is 12.5 and gives 12, three of eight is 37.5 and gives 38. A tie goes to the
    // even neighbour, and it takes both lines to tell this from rounding halves always up or
    // always down.
    EXPECT_EQ(TProgressWindow::percentTextFor(8, 1), QStringLiteral("已完成：12%"));
    EXPECT_EQ(TProgressWindow::percentTextFor(8, 3), QStringLiteral("已完成：38%"));
    EXPECT_EQ(TProgressWindow::percentTextFor(3, 1), QStringLiteral("已完成：33%"));
    EXPECT_EQ(TProgressWindow::percentTextFor(10, 10), QStringLiteral("已完成：100%"));
    EXPECT_EQ(TProgressWindow::percentTextFor(0, 0), QStringLiteral("已完成：0%"));
}

TEST(Progress, SharedWindowUpdatesAndNeverTakesTheFocus)
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    new QVBoxLayout(&form);
    form.layout()->addWidget(edit);
    form.show();
    form.activateWindow();
    // The focus checks below mean something only while the form is active, so the test stops here
    // if it does not become so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();

    ShowProgress(QStringLiteral("正在保存"), 4, 1);
    TProgressWindow* window = currentProgressWindow();
    ASSERT_NE(window, nullptr);
    ShowProgress(QStringLiteral("正在保存明细"), 4, 2);
    EXPECT_EQ(currentProgressWindow(), window) << "one window at a time";
    EXPECT_EQ(window->promptText(), QStringLiteral("正在保存明细"));
    EXPECT_EQ(window->percentText(), QStringLiteral("已完成：50%"));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(QApplication::activeWindow(), &form);
    CloseProgress();
    EXPECT_EQ(currentProgressWindow(), nullptr);

    {
        WaitBoxScope wait;
        EXPECT_TRUE(wait.box()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), edit);
    }
    EXPECT_EQ(QApplication::activeWindow(), &form);
}

TEST(TitlePanel, SplitsTitleTextAndFollowsWindowHints)
{
    // The maximize hint is absent, which is why the checks below expect that button to be hidden.
    QWidget form(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    TTitlePanel title(&form);
    title.SetTitleText(QStringLiteral("销售订单_新增_F2 新增"));
    EXPECT_EQ(title.captionLabel()->text(), QStringLiteral("销售订单"));
    EXPECT_EQ(title.subCaptionLabel()->text(), QStringLiteral("新增"));
    EXPECT_EQ(title.noteLabel()->text(), QStringLiteral("F2 新增"));
    title.SetTitleText(QStringLiteral("只有标题"));
    EXPECT_EQ(title.subCaptionLabel()->text(), "");
    EXPECT_EQ(title.noteLabel()->text(), "");
    title.SetTitleText(QStringLiteral("甲_乙"));
    EXPECT_EQ(title.subCaptionLabel()->text(), QStringLiteral("乙"));
    EXPECT_EQ(title.noteLabel()->text(), "");

    // A child counts as visible only once its window is shown, so this has to come before the
    // buttons are read.
    form.show();
    title.UpdateButtons();
    EXPECT_TRUE(title.titleButton("MinimizeButton")->isVisible());
    EXPECT_FALSE(title.titleButton("MaximizeButton")->isVisible());
    EXPECT_FALSE(title.titleButton("FhelpButton")->isVisible());
    EXPECT_FALSE(title.titleButton("EditHelpButton")->isVisible());
    title.ShowEditHelp = true;
    title.UpdateButtons();
    EXPECT_TRUE(title.titleButton("EditHelpButton")->isVisible());
}
