#include "FlowDiagram.h"

#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <gtest/gtest.h>

using namespace orvia::flow;
using namespace orvia::flow::test;

namespace {

// A diagram as an owner builds it from data: one object with two operations.
struct BuiltDiagram {
    BuiltDiagram()
    {
        object = add<TObjectElement>(root, QStringLiteral("OBJ1"));
        object->setCaption(QStringLiteral("采购订单"));
        first = add<TOperateElement>(*object, QStringLiteral("OP1"));
        first->setCaption(QStringLiteral("新增"));
        second = add<TOperateElement>(*object, QStringLiteral("OP2"));
        second->setLeft(64);
    }
    TphTempalateElement root;
    TObjectElement* object = nullptr;
    TOperateElement* first = nullptr;
    TOperateElement* second = nullptr;
};

} // namespace

TEST(FlowLayout, StoredPlacesGoOverTheBuiltDiagram)
{
    BuiltDiagram d;
    // Nested differently from the data, an unknown element, the same name
    // twice (the first met depth first counts) and a node without a name.
    d.root.applyLayout(orvia::toGbk(QStringLiteral(
        R"(<phTempalateElement FW="999">
  <TObjectElement FN="obj1" FL="80" FT="16" FCap="别的标题" FBTNV="False">
    <TphElement><TOperateElement FN="op1" FL="8" FT="4" FW="96" FH="26" FGN="审核"/></TphElement>
  </TObjectElement>
  <TOperateElement FN="OP1" FL="500"/>
  <TObjectElement FN="GONE" FL="300"/>
</phTempalateElement>)")));
    EXPECT_EQ(QPoint(d.object->left(), d.object->top()), QPoint(80, 16));
    EXPECT_FALSE(d.object->showExpandButton);
    EXPECT_EQ(d.object->caption(), QStringLiteral("采购订单")); // captions come from the data
    EXPECT_EQ(d.first->left(), 8);
    EXPECT_EQ(d.first->width(), 96);
    EXPECT_EQ(d.first->groupName, QStringLiteral("审核"));
    EXPECT_EQ(d.first->designMinWidth, 40); // forced by the operation's reader
    EXPECT_EQ(d.second->left(), 64);        // no node: keeps its built place
    EXPECT_EQ(d.root.width(), 200);         // the root itself is not laid out
    EXPECT_EQ(d.root.findElement(QStringLiteral("GONE")), nullptr);
    EXPECT_EQ(d.root.findElement(QStringLiteral("op1")), d.first);
}

TEST(FlowLayout, ALayoutThatDoesNotParseChangesNothing)
{
    BuiltDiagram d;
    const QByteArray before = saveBytes(d.root);
    EXPECT_THROW(d.root.applyLayout(R"(<phTempalateElement><TObjectElement FN="OBJ1" FL="80">)"), orvia::EFormatError);
    EXPECT_EQ(saveBytes(d.root), before);
    d.root.applyLayout(R"(<phTempalateElement><TObjectElement FN="NOBODY" FL="80"/></phTempalateElement>)");
    EXPECT_EQ(saveBytes(d.root), before);
}
