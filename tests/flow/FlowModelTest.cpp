#include "FlowDiagram.h"

#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"

#include <gtest/gtest.h>

using namespace orvia::flow;
using namespace orvia::flow::test;

TEST(FlowModel, NameIndexFollowsNamesAndParents)
{
    TphTempalateElement root;
    auto* a = add<TObjectElement>(root, QStringLiteral("OBJ"));
    auto* b = add<TObjectElement>(root, QStringLiteral("obj")); // same name in another case
    auto* line = add<TReLineElement>(*a, QStringLiteral("OBJ"));

    // Lookup trims and ignores case; elements come before lines; the element
    // entered first keeps a shared name.
    EXPECT_EQ(root.findElement(QStringLiteral("  obj ")), a);
    EXPECT_EQ(root.findElement(QString()), nullptr);
    b->setName(QStringLiteral("B"));
    EXPECT_EQ(root.findElement(QStringLiteral("b")), b);
    // Renaming b removed the entry of its old name, a's: the line of that
    // name is found now, and a is back once it takes its name again.
    EXPECT_EQ(root.findElement(QStringLiteral("OBJ")), line);
    a->setName(QStringLiteral("OBJ"));
    EXPECT_EQ(root.findElement(QStringLiteral("OBJ")), a);

    // Removing a name removes its entry whichever element it points to.
    auto* c = add<TOperateElement>(root, QStringLiteral("B"));
    c->setName(QStringLiteral("C"));
    EXPECT_EQ(root.findElement(QStringLiteral("B")), nullptr);
    EXPECT_EQ(root.findElement(QStringLiteral("C")), c);

    // A detached element stays findable until destroyed; a moved one too.
    std::unique_ptr<TphElement> detached = c->takeFromParent();
    EXPECT_EQ(root.findElement(QStringLiteral("C")), c);
    detached.reset();
    EXPECT_EQ(root.findElement(QStringLiteral("C")), nullptr);
    b->setParentElement(a);
    EXPECT_EQ(b->parentElement(), a);
    EXPECT_EQ(root.findElement(QStringLiteral("B")), b);
    a->setParentElement(b); // not into its own subtree
    EXPECT_EQ(a->parentElement(), &root);

    // Destroying an element takes its lines and their names with it.
    line->setTarget(b);
    b->setParentElement(&root);
    a->takeFromParent().reset();
    EXPECT_EQ(root.findElement(QStringLiteral("OBJ")), nullptr);
    EXPECT_TRUE(b->links().isEmpty());
}

TEST(FlowModel, DestroyingATargetLeavesItsLinesWithoutTarget)
{
    TphTempalateElement root;
    auto* source = add<TOperateElement>(root, QStringLiteral("S"));
    auto* target = add<TOperateElement>(root, QStringLiteral("T"));
    auto* line = add<TReLineElement>(*source, QStringLiteral("L"));
    line->setTarget(target);
    EXPECT_EQ(line->targetName(), QStringLiteral("T"));
    target->takeFromParent().reset();
    EXPECT_EQ(line->target(), nullptr);
    EXPECT_EQ(line->targetName(), QStringLiteral("T"));
    // Saving writes no target for it.
    EXPECT_FALSE(saveBytes(root).contains("TN="));
}

TEST(FlowModel, SizesKeepTheirMinimumsAndParentsGrowAroundChildren)
{
    TphTempalateElement root;
    auto* object = add<TObjectElement>(root, QStringLiteral("O"));
    EXPECT_EQ(object->width(), 200);
    EXPECT_EQ(object->height(), 32);
    object->setWidth(50);
    object->setLeft(-3);
    EXPECT_EQ(object->width(), 200);
    EXPECT_EQ(object->left(), 0);
    EXPECT_TRUE(object->autoSize);
    object->setWidth(260);
    EXPECT_FALSE(object->autoSize);

    // A child at (300, 40) inside an object with margin 5: the object's
    // minimum holds the child's bottom-right corner plus the margin.
    auto* op = static_cast<TOperateElement*>(object->adoptChild(std::make_unique<TOperateElement>()));
    op->designMinWidth = 40;
    op->designMinHeight = 26;
    op->setWidth(40);
    op->setHeight(26);
    op->moveBy(300, 40);
    EXPECT_EQ(op->absolutePosition(), QPoint(305, 45));
    EXPECT_EQ(object->minWidth, 300 + 40 + 5 + 5);
    EXPECT_EQ(object->minHeight, 40 + 26 + 5 + 5);
    EXPECT_EQ(object->width(), 350);
    EXPECT_EQ(object->height(), 76);
}

TEST(FlowModel, ConverterRoundsHalvesToEven)
{
    TConvertObject converter;
    converter.setScale(2.0f);
    converter.setOffsetX(1);
    converter.setOffsetY(3);
    // (x + offset) / scale: 4 / 2 = 2, 5 / 2 = 2.5 -> 2, 7 / 2 = 3.5 -> 4.
    EXPECT_EQ(converter.screenToModel({3, 2}), QPoint(2, 2));
    EXPECT_EQ(converter.screenToModel({6, 4}), QPoint(4, 4));
    // x * scale - offset.
    EXPECT_EQ(converter.modelToScreen({10, 10}), QPoint(19, 17));
    converter.setScale(0.5f);
    EXPECT_EQ(converter.modelToScreen({5, 7}), QPoint(2, 0)); // 2.5-1=1.5 -> 2; 3.5-3=0.5 -> 0
    converter.setViewWidth(100);
    converter.setViewHeight(50);
    EXPECT_EQ(converter.getVisibleRect(), (FlowRect{2, 6, 202, 106}));
}
