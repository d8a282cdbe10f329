/*
 * Tests a row of label tabs that wraps into pages when it is too narrow, and a frame that folds up
 * to its title. The tabs are built first without and then with items, clicked, and narrowed until
 * the more button has two rows to cycle. The frame is folded and unfolded, and its height
 * compared.
 */
#include "framework/controls/TFoldingFrame.h"
#include "framework/controls/TLabelTabControl.h"

#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

TEST(LabelTabControl, RowsSelectionAndTheMoreButton)
{
    TLabelTabControl tabs;
    tabs.resize(400, 24);
    tabs.Build();
    EXPECT_EQ(tabs.RowCount(), 0) << "no items";
    // isVisibleTo also works before the tabs are shown: it tells whether the button would appear
    // along with them.
    EXPECT_FALSE(tabs.MoreButton()->isVisibleTo(&tabs));

    tabs.Items = {QStringLiteral("单据设置"), QStringLiteral("分组设置"), QStringLiteral("审批流程")};
    tabs.SeparatorText = QStringLiteral(">");
    tabs.Build();
    EXPECT_EQ(tabs.RowCount(), 1);
    EXPECT_FALSE(tabs.MoreButton()->isVisibleTo(&tabs));
    QList<TLabelOption*> options = tabs.Options();
    ASSERT_EQ(options.size(), 3);

    int changes = 0;
    tabs.OnChange = [&](TLabelOption*) { ++changes; };
    tabs.show();
    QTest::mouseClick(options[1], Qt::LeftButton);
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    QTest::mouseClick(options[1], Qt::LeftButton);
    EXPECT_EQ(changes, 1) << "the selected option raises no change";
    EXPECT_EQ(options[1]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // There are three options, so index 7 is out of range and clears the selection.
    tabs.SetSelectedIndex(7);
    EXPECT_EQ(tabs.GetSelectedIndex(), -1);

    // Too narrow for the three: two rows, and the button cycles them.
    const int oneWidth = options[0]->width();
    // Room for two options and 40 pixels more, so the third goes to a second row. The resize alone
    // lays the options out again, without another Build.
    tabs.resize(oneWidth * 2 + 40, 24);
    ASSERT_EQ(tabs.RowCount(), 2);
    EXPECT_TRUE(tabs.MoreButton()->isVisibleTo(&tabs));
    tabs.MoreButton()->click();
    EXPECT_EQ(tabs.Page(), 2);
    // The row is moved by an animation, so its final position has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return options[2]->y() == 2; }, 3000)) << "the second row slides in";
    EXPECT_GT(options[0]->y(), tabs.height()) << "the first row waits below";
    tabs.MoreButton()->click();
    EXPECT_EQ(tabs.Page(), 1);
    tabs.MoreButton()->click();
    EXPECT_EQ(tabs.Page(), 2);
}

TEST(FoldingFrame, FoldingAndUnfoldingRestoresItsHeight)
{
    QWidget side;
    auto* layout = new QVBoxLayout(&side);
    auto* frame = new TFoldingFrame;
    layout->addWidget(frame);
    layout->addStretch();
    side.resize(300, 600);
    // The stretch below takes the spare height, so the frame keeps its 230 pixels.
    frame->setFixedHeight(230);
    side.show();
    const int before = frame->height();
    EXPECT_EQ(before, 230);
    frame->FoldingPanel()->DoExpand(false);
    // Folded, the frame is one pixel higher than the panel inside it.
    EXPECT_EQ(frame->height(), frame->FoldingPanel()->FoldedHeight() + 1);
    frame->FoldingPanel()->DoExpand(true);
    EXPECT_EQ(frame->height(), before);
    EXPECT_EQ(frame->FoldingPanel()->TitleText(), QStringLiteral("导航名称"));
    EXPECT_EQ(frame->GetFrameText("ID"), QString());
}
