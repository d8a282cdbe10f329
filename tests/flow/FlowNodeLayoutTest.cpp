// Nodes of a dataset laid out in rows and columns on the surface and linked
// by their predecessor lists, with the set-up window's sizes.
#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TFlowLayout.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::flow;

namespace {

struct Nodes {
    TDataSet rows;
    TDataSet groups;
    Nodes()
    {
        for (const char* name : {"GroupNo", "ID", "PID", "Name"}) rows.CreateField(QString::fromLatin1(name), ftString, 40);
        rows.CreateField("XPos", ftInteger);
        rows.CreateField("YPos", ftInteger);
        rows.CreateField("StopUseState", ftBoolean);
        rows.CreateDataSet();
        groups.CreateField("GroupNo", ftString, 20);
        groups.CreateField("GroupName", ftString, 40);
        groups.CreateField("CaptionEdit", ftBoolean);
        groups.CreateDataSet();
    }
    void add(const char* id, const char* pid, const char* name = "部门经理审批", bool inUse = true, int x = 0, int y = 0)
    {
        rows.AppendRecord({"G1", id, pid, QString::fromUtf8(name), x, y, inUse});
    }
};

// The approval set-up window's instance.
TFlowLayout setUpLayout(TDesignControl& surface, Nodes& n)
{
    TFlowLayout layout;
    layout.Design = &surface;
    layout.OpeDataSet = &n.rows;
    layout.OperDefaultW = 90;
    layout.OperAutoSize = false;
    layout.XWidth = 35;
    layout.YWidth = 25;
    return layout;
}

QPoint at(TDesignControl& surface, const char* name)
{
    TphElement* e = surface.FindElement(QString::fromLatin1(name));
    return e ? QPoint(e->left(), e->top()) : QPoint(-1, -1);
}

TEST(FlowNodeLayout, EightNodesOfAGroupFillFiveThenThreeAndAPlaceGivenIsKept)
{
    Nodes n;
    n.groups.AppendRecord({"G1", "一般流程", false});
    for (int i = 1; i <= 8; ++i) n.add(qPrintable(QStringLiteral("N%1").arg(i)), "");
    n.add("P", "", "审核", true, 2, 3);
    TDesignControl surface;
    TFlowLayout layout = setUpLayout(surface, n);
    layout.GroupDataSet = &n.groups;
    layout.Layout();
    EXPECT_EQ(layout.DefaultTop, 0) << "groups start at the top of their box";
    ASSERT_NE(dynamic_cast<TObjectElement*>(surface.FindElement(QStringLiteral("G1"))), nullptr);
    for (int i = 1; i <= 8; ++i) {
        const int r = i <= 5 ? 0 : 1, c = i <= 5 ? i - 1 : i - 6;
        EXPECT_EQ(at(surface, qPrintable(QStringLiteral("N%1").arg(i))), QPoint(20 + c * 125, r * 51)) << i;
    }
    EXPECT_EQ(at(surface, "P"), QPoint(20 + 1 * 125, 2 * 51)) << "column 2, row 3";
    EXPECT_EQ(static_cast<TOperateElement*>(surface.FindElement(QStringLiteral("P")))->caption(), QStringLiteral("审 核"));
}

TEST(FlowNodeLayout, WithoutDrawingStoppedNodesOnlyAStoppedNodeWithASuccessorKeepsItsLines)
{
    Nodes n;
    n.add("A", "");
    n.add("B", "A", "停用一", false); // stopped, no successor
    n.add("C", "A", "停用二", false); // stopped, followed by D
    n.add("D", "C");
    TDesignControl surface;
    TFlowLayout layout = setUpLayout(surface, n);
    layout.IfDrawStop = false;
    layout.Layout();
    EXPECT_EQ(layout.DefaultTop, 20);
    EXPECT_EQ(surface.FindElement(QStringLiteral("A-B")), nullptr);
    EXPECT_NE(surface.FindElement(QStringLiteral("A-C")), nullptr);
    EXPECT_NE(surface.FindElement(QStringLiteral("C-D")), nullptr);

    layout.IfDrawStop = true;
    layout.Layout();
    EXPECT_NE(surface.FindElement(QStringLiteral("A-B")), nullptr) << "drawn stopped: every line";
}

TEST(FlowNodeLayout, NothingIsDrawnWithoutASurfaceOrAnOpenNodeDataset)
{
    Nodes n;
    n.add("A", "");
    TFlowLayout none;
    none.OpeDataSet = &n.rows;
    none.Layout(); // no surface: nothing to do, nothing to fail
    TDesignControl surface;
    TDataSet closed;
    TFlowLayout layout;
    layout.Design = &surface;
    layout.OpeDataSet = &closed;
    layout.Layout();
    EXPECT_TRUE(surface.Root().children().empty());
}

} // namespace
