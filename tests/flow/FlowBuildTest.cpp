// A diagram built on the surface from the groups and nodes of a flow, with a stored layout laid over it.
#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TGroupTitleElement.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TTextElement.h"
#include "platform/core/Gbk.h"
#include "platform/db/DataSet.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::flow;

namespace {

// The two tables BuildFromData reads: groups become objects and nodes the operations in them,
// joined by GroupNo. The rows cover operations with and without a place, predecessors within and
// across groups, a row without a node and a group number with a quote.
struct FlowData {
    TDataSet groups;
    TDataSet nodes;
    FlowData()
    {
        groups.CreateField("GroupNo", ftString, 20);
        groups.CreateField("GroupName", ftString, 40);
        groups.CreateField("CaptionEdit", ftBoolean);
        groups.CreateDataSet();
        groups.AppendRecord({"10", "采购订单", false});
        groups.AppendRecord({"20", "入库单", true});
        groups.AppendRecord({"3'0", "引号", false}); // a quote in a group number stays a quote
        // PID lists the predecessors, separated by commas. IFV "0" on 10_2 makes that operation's
        // caption fixed; CaptionEdit does not decide this, as group 10 has false there and its
        // other operations are still editable.
        for (const char* name : {"GroupNo", "ID", "PID", "Name", "IFV"})
            nodes.CreateField(QString::fromLatin1(name), ftString, 40);
        nodes.CreateField("XPos", ftInteger);
        nodes.CreateField("YPos", ftInteger);
        // True means in use: 10_4 is the row given false, and it is the one expected with inUse
        // false.
        nodes.CreateField("StopUseState", ftBoolean);
        nodes.CreateDataSet();
        // Six operations without a place, the third after the first two.
        for (int i = 1; i <= 6; ++i)
            nodes.AppendRecord({"10", QStringLiteral("10_%1").arg(i), i == 3 ? "10_1,10_2" : "",
                                i == 1 ? "新增" : "审核处理", i == 2 ? "0" : "1", 0, 0, i != 4});
        nodes.AppendRecord({"20", "20_1", "10_6", "入库", "1", 2, 1, true});
        nodes.AppendRecord({"20", nullptr, "", "", "", 0, 0, true}); // a group row without a node
        nodes.AppendRecord({"3'0", "3_1", "", "引", "1", 0, 0, true});
    }
};

// Entries are matched to the built elements by FN. FExp decides a text's caption: with "False"
// DEMO1 keeps its FCap, with "True" DEMO2 shows the total handed to BuildFromData instead.
const char* const Layout = R"(<phTempalateElement>
  <TObjectElement FN="10" FL="10" FT="10">
    <TOperateElement FN="10_1" FL="296" FT="96" FW="90" FH="26"/>
  </TObjectElement>
  <TTextElement FN="DEMO1" FL="600" FT="20" FW="120" FH="40" FCap="先审核后入库" FExp="False">
    <TReLineElement FN="DEMO1-10_1" TN="10_1" FPL="0"/>
  </TTextElement>
  <TTextElement FN="DEMO2" FL="600" FT="80" FW="120" FH="40" FCap="不读" FExp="True"/>
  <TTextElement FN="NOTE" FL="600" FT="140"/>
</phTempalateElement>)";

} // namespace

TEST(FlowBuild, ObjectsOperationsAndPredecessorLinesFromData)
{
    FlowData data;
    TDesignControl surface;
    surface.resize(800, 600);
    surface.BuildFromData(data.groups, data.nodes, QStringLiteral("合计"), QByteArray());

    auto* object = dynamic_cast<TObjectElement*>(surface.FindElement(QStringLiteral("10")));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->caption(), QStringLiteral("采购订单"));
    EXPECT_EQ(QPoint(object->left(), object->top()), QPoint(10, 10));
    EXPECT_FALSE(object->showExpandButton);
    EXPECT_FALSE(surface.CanExpand);
    // A group also gets a title element, named GT_ and the group number; here it exists but stays
    // invisible.
    auto* title = dynamic_cast<TGroupTitleElement*>(surface.FindElement(QStringLiteral("GT_10")));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->visible);
    EXPECT_TRUE(surface.FindElement(QStringLiteral("20"))->captionEditable);

    // Five a row from x = 20, the sixth at the start of the next row.
    const QPoint places[] = {{20, 20}, {130, 20}, {240, 20}, {350, 20}, {460, 20}, {20, 66}};
    for (int i = 0; i < 6; ++i) {
        auto* op = dynamic_cast<TOperateElement*>(surface.FindElement(QStringLiteral("10_%1").arg(i + 1)));
        ASSERT_NE(op, nullptr) << i;
        EXPECT_EQ(op->parentElement(), object);
        EXPECT_EQ(QPoint(op->left(), op->top()), places[i]) << i;
        EXPECT_EQ(QSize(op->width(), op->height()), QSize(90, 26));
        EXPECT_EQ(op->groupName, QStringLiteral("采购订单"));
        EXPECT_EQ(op->captionEditable, i != 1);
        EXPECT_EQ(op->inUse, i != 3);
    }
    // A caption of two characters is spread with a blank between them; one of four stays as it is.
    EXPECT_EQ(surface.FindElement(QStringLiteral("10_1"))->caption(), QStringLiteral("新 增"));
    EXPECT_EQ(surface.FindElement(QStringLiteral("10_2"))->caption(), QStringLiteral("审核处理"));
    // XPos 2 and YPos 1 count columns and rows from one: x = 20 + 110 and y = 20, measured inside
    // the operation's own object.
    const TphElement* placed = surface.FindElement(QStringLiteral("20_1"));
    EXPECT_EQ(QPoint(placed->left(), placed->top()), QPoint(130, 20));

    // Two predecessors give two lines ending at the same operation.
    const auto& links = surface.FindElement(QStringLiteral("10_3"))->links();
    // PID "10_1,10_2" is split at the comma. A line is named after its source and target, and the
    // lines keep the order of PID.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0]->name(), QStringLiteral("10_1-10_3"));
    EXPECT_EQ(links[1]->name(), QStringLiteral("10_2-10_3"));

    // Every element built is one history entry; undo takes back the last one.
    auto* last = static_cast<TReLineElement*>(surface.FindElement(QStringLiteral("10_6-20_1")));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(surface.FindElement(QStringLiteral("3_1"))->parentElement(), surface.FindElement(QStringLiteral("3'0")));
    // Three objects with their three titles, eight operations, since the row without a node adds
    // none, and three lines.
    EXPECT_EQ(surface.history().count(), 6 + 8 + 3);
    // The line is the last entry although the row of 3_1 follows that of 20_1, so it is made after
    // the operations, when both its ends exist.
    surface.Undo();
    // Undo detaches the line without destroying it, so the pointer may still be read.
    EXPECT_EQ(last->parentElement(), nullptr);
    EXPECT_TRUE(surface.FindElement(QStringLiteral("20_1"))->links().isEmpty());
}

TEST(FlowBuild, AStoredLayoutBringsTextsTheirLinesAndPlaces)
{
    FlowData data;
    TDesignControl surface;
    surface.resize(800, 600);
    // The literal is UTF-8 while a stored layout is read as GBK, hence the conversion.
    surface.BuildFromData(data.groups, data.nodes, QStringLiteral("合计：7"), toGbk(QString::fromUtf8(Layout)));

    const TphElement* moved = surface.FindElement(QStringLiteral("10_1"));
    EXPECT_EQ(QPoint(moved->left(), moved->top()), QPoint(296, 96));
    EXPECT_EQ(moved->caption(), QStringLiteral("新 增")); // captions come from the data
    auto* text = dynamic_cast<TTextElement*>(surface.FindElement(QStringLiteral("DEMO1")));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->caption(), QStringLiteral("先审核后入库"));
    EXPECT_EQ(QPoint(text->left(), text->top()), QPoint(600, 20));
    EXPECT_EQ(surface.FindElement(QStringLiteral("DEMO2"))->caption(), QStringLiteral("合计：7"));
    EXPECT_EQ(surface.FindElement(QStringLiteral("NOTE")), nullptr); // only "DEMO" texts are imported
    auto* line = dynamic_cast<TReLineElement*>(surface.FindElement(QStringLiteral("DEMO1-10_1")));
    ASSERT_NE(line, nullptr);
    // The text that encloses the line in the layout is its source; TN names the target.
    EXPECT_EQ(line->source(), text);
    EXPECT_EQ(line->target(), moved);
    EXPECT_EQ(surface.DHoriScrollBar()->value(), surface.DHoriScrollBar()->minimum());
}
