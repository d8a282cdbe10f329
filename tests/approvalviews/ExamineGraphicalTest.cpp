// The drawn chain of approval steps, on a real widget offscreen.

#include "framework/dialogs/approval/ExamineGraphical.h"
#include "platform/db/ClientDataSet.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Three steps; the second has no hint text.
void fillSteps(TClientDataSet& ds)
{
    ds.CreateField(QStringLiteral("f236"), ftString, 2000).SetDisplayLabel(QStringLiteral("复核"));
    ds.CreateField(QStringLiteral("f900"), ftString, 2000).SetDisplayLabel(QStringLiteral("部门审批"));
    ds.CreateField(QStringLiteral("fHidden"), ftString, 2000).SetVisible(false);
    ds.CreateField(QStringLiteral("f901"), ftString, 2000).SetDisplayLabel(QStringLiteral("财务审批"));
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("操作人：甲"), Variant::null(), QStringLiteral("x"), QStringLiteral("操作人：乙")});
}

bool isLine(const QImage& image, int x, int y) { return image.pixelColor(x, y) == TExamineGraphical::LineColor(); }

TEST(ExamineGraphical, NodesStandAtEqualDistancesWithArrowsBetweenThemAndAMarkerUnderTheCurrentOne)
{
    QWidget panel;
    panel.resize(600, 50);
    TExamineGraphical chain(&panel);
    chain.resize(600, 50);
    chain.NodeHeight = 25;
    chain.NodeWidth = 80;
    chain.HandCursor = false;
    TClientDataSet steps;
    fillSteps(steps);
    chain.Fill(steps);

    ASSERT_EQ(chain.Nodes().size(), 3u);
    const struct {
        const char* key;
        const char* caption;
        const char* hint;
        int left;
    } expected[] = {{"f236", "复核", "操作人：甲", 60}, {"f900", "部门审批", "", 260}, {"f901", "财务审批", "操作人：乙", 460}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TGraphicalNode& node = *chain.Nodes()[size_t(i)];
        EXPECT_EQ(node.Key, QString::fromLatin1(expected[i].key));
        EXPECT_EQ(node.text(), QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(node.HintText, QString::fromUtf8(expected[i].hint));
        EXPECT_EQ(node.Position, i + 1);
        // (600 div 6) * (2i + 1) - 40, and 25 - 12 from the top.
        EXPECT_EQ(node.geometry(), QRect(expected[i].left, 13, 80, 25));
        EXPECT_EQ(node.PressedShift, 0);
        EXPECT_FALSE(node.Current());
    }

    // Two lines at the middle height from the right edge of a node to five pixels before the next, then the head.
    const QImage& surface = chain.Surface();
    const int middle = 13 + 12;
    EXPECT_TRUE(isLine(surface, 200, middle));
    EXPECT_TRUE(isLine(surface, 200, middle + 1));
    EXPECT_FALSE(isLine(surface, 200, middle + 3));
    // The head: eleven lines that end nearer the node the nearer they are to the middle.
    EXPECT_TRUE(isLine(surface, 256, middle + 3));
    EXPECT_FALSE(isLine(surface, 258, middle + 3));
    EXPECT_TRUE(isLine(surface, 258, middle - 1));
    EXPECT_FALSE(isLine(surface, 257, middle + 6));
    EXPECT_FALSE(isLine(surface, 300, 13 + 25 + 4)); // no marker yet

    chain.SetCurrent(QStringLiteral("F900"));
    EXPECT_TRUE(chain.Nodes()[1]->Current());
    EXPECT_FALSE(chain.Nodes()[0]->Current());
    EXPECT_EQ(chain.CurrentKey, QStringLiteral("F900"));
    const QImage& marked = chain.Surface();
    const int centre = 260 + 40, below = 13 + 25 + 2;
    EXPECT_TRUE(isLine(marked, centre, below));
    EXPECT_TRUE(isLine(marked, centre + 5, below + 6));
    EXPECT_TRUE(isLine(marked, centre - 5, below + 6));
    EXPECT_FALSE(isLine(marked, centre + 6, below + 1));
    EXPECT_TRUE(isLine(marked, 200, middle)); // the arrows stay

    // An unknown key marks nothing; a second fill starts again.
    chain.SetCurrent(QStringLiteral("f999"));
    EXPECT_FALSE(chain.Nodes()[1]->Current());
    chain.HandCursor = true;
    chain.Fill(steps);
    EXPECT_EQ(chain.Nodes().size(), 3u);
    EXPECT_EQ(chain.Nodes()[0]->PressedShift, 2);
    EXPECT_EQ(chain.Nodes()[0]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(panel.findChildren<TGraphicalNode*>().size(), 3);
}

TEST(ExamineGraphical, AClickOnANodeReachesTheChainsHandler)
{
    TExamineGraphical chain(nullptr);
    chain.resize(300, 40);
    TClientDataSet steps;
    fillSteps(steps);
    chain.Fill(steps);
    QString clicked;
    chain.OnNodeClick = [&](TGraphicalNode& node) { clicked = node.Key; };
    chain.Nodes()[2]->click();
    EXPECT_EQ(clicked, QStringLiteral("f901"));

    // A node shows its hint when asked.
    chain.show();
    TGraphicalNode& hinted = *chain.Nodes()[0];
    QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), hinted.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&hinted, &ask);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("操作人：甲"));
    QToolTip::hideText();

    // A dataset without a record gives nodes without hints.
    TClientDataSet empty;
    empty.CreateField(QStringLiteral("f1"), ftString, 20);
    empty.CreateDataSet();
    chain.Fill(empty);
    ASSERT_EQ(chain.Nodes().size(), 1u);
    EXPECT_TRUE(chain.Nodes()[0]->HintText.isEmpty());
}

} // namespace
