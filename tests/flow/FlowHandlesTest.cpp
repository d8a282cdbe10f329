/*
 * Checks in plain coordinates which element and handle code a point hits, and what a drag with
 * such a code does to positions and sizes. Hit tests go through the root of a small diagram, while
 * drags skip them and hand a chosen code straight to the element, so the two halves are tested
 * apart. Child positions count from the parent's corner plus a margin of 5, which the expected
 * numbers include. The last test needs no diagram and calls the geometry functions directly.
 */
#include "FlowDiagram.h"

#include "framework/controls/flow/FlowGeometry.h"
#include "framework/controls/flow/TGroupTitleElement.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TTextElement.h"
#include "framework/controls/flow/TRectZoomBox.h"

#include <gtest/gtest.h>

using namespace orvia::flow;
using namespace orvia::flow::test;

namespace {

// A root whose viewport shows 1000 x 1000 units, with one object at (40, 40)
// of 240 x 60 that does not shrink to its children.
struct Diagram {
    Diagram()
    {
        // Points outside the viewport hit nothing, so it has to cover the places the tests probe.
        root.converter()->setViewWidth(1000);
        root.converter()->setViewHeight(1000);
        object = add<TObjectElement>(root, QStringLiteral("OBJ"));
        object->autoSize = false;
        object->setLeft(40);
        object->setTop(40);
        object->setWidth(240);
        object->setHeight(60);
    }
    TOperateElement* addOperation(const QString& name, int left, int top)
    {
        // The qualifier is needed: without it the name would find this member instead of the free
        // helper.
        return test::addOperation(*object, name, left, top);
    }
    // Checks the element here and leaves the code to the caller; calls that drop the result test
    // the element only. A hit test that writes no code yields -1.
    int codeAt(QPoint p, TphElement* expected)
    {
        int code = -1;
        EXPECT_EQ(root.hitTestAt(p, code), expected) << p.x() << "," << p.y();
        return code;
    }
    TphTempalateElement root;
    // Owned by the root, which adopted it, so it is valid only as long as the root.
    TObjectElement* object = nullptr;
};

// beginResize comes first, as the start of the drag. The start point (100, 100) is arbitrary and
// need not lie on the handle, because the code is given.
void drag(TphElement& element, QPoint by, int code)
{
    element.beginResize();
    element.zoomResize({100, 100}, QPoint(100, 100) + by, code);
}

} // namespace

// The distance is snapped, not the resulting place: -15 becomes -8, so 40 goes to 32, whereas
// snapping 25 itself would give 24. A move past the edge stops at 0: -100 becomes -96, and 40 - 96
// is raised to 0.
TEST(FlowHandles, MovesSnapToEightUnitsTowardsZero)
{
    const struct {
        QPoint by;
        QPoint place;
    } cases[] = {
        {{15, 15}, {48, 48}}, {{-15, -15}, {32, 32}}, {{7, -7}, {40, 40}}, {{16, 0}, {56, 40}}, {{-100, 0}, {0, 40}},
    };
    // A fresh diagram for each case, since a drag changes the element.
    for (const auto& c : cases) {
        Diagram d;
        drag(*d.object, c.by, zcBody);
        EXPECT_EQ(QPoint(d.object->left(), d.object->top()), c.place) << c.by.x() << "," << c.by.y();
        EXPECT_EQ(d.object->width(), 240);
    }
}

// Bounds are left, top, right, bottom, starting from (40, 40, 280, 100). Unlike moves, corner
// drags are not snapped: 10 and 20 count in full. At the minimum size the dragged corner gives
// way: from the top left, 280 - 200 = 80 and 100 - 32 = 68.
TEST(FlowHandles, CornersResizeWithTheOppositeCornerFixed)
{
    const struct {
        int code;
        QPoint by;
        FlowRect bounds;
    } cases[] = {
        {zcTopLeft, {-10, -20}, {30, 20, 280, 100}},
        {zcTopRight, {10, 20}, {40, 60, 290, 100}},
        {zcBottomLeft, {10, 20}, {50, 40, 280, 120}},
        {zcBottomRight, {-10, -20}, {40, 40, 270, 80}},
        // Beyond the minimum (200 x 32) the box stays at its minimum size.
        {zcTopLeft, {100, 100}, {80, 68, 280, 100}},
        {zcBottomRight, {-100, -100}, {40, 40, 240, 72}},
    };
    for (const auto& c : cases) {
        Diagram d;
        drag(*d.object, c.by, c.code);
        EXPECT_EQ(d.object->getBounds(), c.bounds) << c.code << " by " << c.by.x() << "," << c.by.y();
    }
}

// Corner handles reach a few units past the box, so (36, 103) still hits, and inside the box they
// win over the body, as at (279, 99).
TEST(FlowHandles, HitCodesOfAnExpandedAndACollapsedObject)
{
    Diagram d;
    const struct {
        QPoint p;
        int code;
    } expanded[] = {
        {{40, 40}, zcTopLeft},     {{283, 37}, zcTopRight}, {{36, 103}, zcBottomLeft}, {{280, 100}, zcBottomRight},
        {{150, 70}, zcBody},       {{260, 50}, zcExpandButton}, {{274, 62}, zcExpandButton}, {{279, 99}, zcBottomRight},
    };
    for (const auto& c : expanded)
        EXPECT_EQ(d.codeAt(c.p, d.object), c.code) << c.p.x() << "," << c.p.y();
    d.codeAt({500, 500}, nullptr);
    d.codeAt({284, 70}, nullptr); // right edge lies outside, beyond the handle

    // Collapsed: drawn at 200 x 32, body and expand button only, no corner.
    drag(*d.object, {}, zcExpandButton);
    // A drag of no distance with the button's code acts as a click and toggles the state.
    EXPECT_FALSE(d.object->expanded());
    EXPECT_EQ(d.object->getDrawRect(), (FlowRect{40, 40, 240, 72}));
    EXPECT_EQ(d.codeAt({40, 40}, d.object), zcBody);
    // The button moves with the drawn right edge, now 240 instead of 280, so its old place at
    // (260, 50) hits nothing.
    EXPECT_EQ(d.codeAt({225, 50}, d.object), zcExpandButton);
    d.codeAt({260, 50}, nullptr);
}

TEST(FlowHandles, TopmostHitAndHiddenElements)
{
    Diagram d;
    auto* first = d.addOperation(QStringLiteral("A"), 10, 10);
    auto* second = d.addOperation(QStringLiteral("B"), 30, 10);
    // Children before their parent, later siblings before earlier ones.
    EXPECT_EQ(d.codeAt({60, 70}, first), zcBody); // A: (55, 55) to (95, 81), B from x 75
    EXPECT_EQ(d.codeAt({100, 70}, second), zcBody);
    EXPECT_EQ(d.codeAt({150, 70}, d.object), zcBody);
    // Both boxes cover this point, A reaching to x 95 and B starting at 75, so only the stacking
    // order decides.
    EXPECT_EQ(d.codeAt({80, 70}, second), zcBody);
    first->setSelected(true); // brought to the front
    EXPECT_EQ(d.codeAt({80, 70}, first), zcBody);

    // Out of use and not drawn when stopped: neither drawn nor hit.
    first->inUse = false;
    first->drawStopped = false;
    // An element that is not drawn reports a rectangle of zero width.
    EXPECT_EQ(first->getDrawRect().left, first->getDrawRect().right);
    d.codeAt({80, 70}, second);
    second->visible = false;
    d.codeAt({80, 70}, d.object);

    // A group title takes part only while shown.
    auto* title = add<TGroupTitleElement>(d.root, QStringLiteral("GT_1"));
    title->setLeft(400);
    title->setWidth(50);
    title->setHeight(20);
    d.codeAt({410, 10}, nullptr);
    title->titleVisible = true;
    d.codeAt({410, 10}, title);

    // Nothing outside the viewport is hit.
    d.root.converter()->setViewWidth(300);
    d.root.converter()->setViewHeight(300);
    d.codeAt({410, 10}, nullptr);
}

TEST(FlowHandles, ElementsInsideACollapsedObjectAttachToIt)
{
    Diagram d;
    auto* op = d.addOperation(QStringLiteral("A"), 100, 10);
    auto* text = add<TTextElement>(*d.object, QStringLiteral("DEMO1"));
    EXPECT_EQ(op->getAnchor(), QPoint(165, 68)); // (40 + 5 + 100, 40 + 5 + 10) + (20, 13)
    drag(*d.object, {}, zcExpandButton);
    EXPECT_EQ(op->getTopElement(), d.object);
    // Taken from the drawn size; the stored 240 x 60 would give (160, 70).
    EXPECT_EQ(op->getAnchor(), QPoint(140, 56)); // the centre of 200 x 32 at (40, 40)
    // This point lies in A's own box, (145, 55) to (185, 81), but A is hidden by the collapse and
    // the object takes the hit.
    EXPECT_EQ(d.codeAt({150, 60}, d.object), zcBody);
    // A text is never hidden and never collapsed.
    EXPECT_EQ(text->getTopElement(), nullptr);
    text->setExpanded(false);
    EXPECT_TRUE(text->expanded());
}

TEST(FlowHandles, ResizingRealignsTheParentAndExtentsCoverTheTree)
{
    Diagram d;
    // Lets the object follow its child in both directions: its height falls from 60 to 52 below.
    // The drag of 400 and 16 is a multiple of 8, so snapping leaves it whole.
    d.object->autoSize = true;
    auto* op = d.addOperation(QStringLiteral("A"), 0, 0);
    drag(*op, {400, 16}, zcBody);
    EXPECT_EQ(op->getBounds(), (FlowRect{445, 61, 485, 87}));
    EXPECT_EQ(d.object->width(), 400 + 40 + 10);
    EXPECT_EQ(d.object->height(), 16 + 26 + 10);
    // The object's bottom-right corner, (40 + 450, 40 + 52).
    EXPECT_EQ(d.root.getMaxExtent(), QPoint(490, 92));
    EXPECT_EQ(d.object->getMinExtent(), QPoint(265, 66)); // the object's own centre
}

TEST(FlowGeometry, SegmentsDistancesAndClipping)
{
    // A result of 1 means the segments meet, -1 that only their extended lines do, with the point
    // still given, and 0 that there is no crossing and the point is not to be read.
    const struct {
        QPoint p, q, r, s;
        int result;
        QPoint point;
    } crossings[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, {5, 5}},
        {{0, 0}, {2, 2}, {0, 10}, {10, 0}, -1, {5, 5}},  // beyond the first segment
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, 0, {}},      // parallel
        {{3, 3}, {3, 3}, {0, 10}, {10, 0}, 0, {}},      // zero length
        {{0, 0}, {10, 10}, {10, 10}, {20, 0}, 1, {10, 10}}, // ends count
    };
    for (const auto& c : crossings) {
        const SegmentCrossing x = segmentIntersection(c.p, c.q, c.r, c.s);
        EXPECT_EQ(x.result, c.result);
        if (c.result != 0)
            EXPECT_EQ(x.point, c.point);
    }
    const FlowRect box{10, 10, 30, 20};
    EXPECT_EQ(clipSegmentToRect({20, 15}, {20, -50}, box), QPoint(20, 10)); // top
    EXPECT_EQ(clipSegmentToRect({20, 15}, {100, 15}, box), QPoint(30, 15)); // right
    EXPECT_EQ(clipSegmentToRect({20, 15}, {0, 15}, box), QPoint(10, 15));   // left
    // With both ends inside there is no edge to cut at, and the first point comes back, not the
    // second.
    EXPECT_EQ(clipSegmentToRect({20, 15}, {21, 16}, box), QPoint(20, 15));  // stays inside

    EXPECT_EQ(distanceToSegment({0, 0}, {10, 0}, {5, 3}), 3);
    EXPECT_EQ(distanceToSegment({0, 0}, {10, 0}, {13, 4}), 5); // clamped to the end
    // The line runs on past its ends, so only the perpendicular 4 counts, where the segment gave 5
    // from (10, 0).
    EXPECT_EQ(distanceToLine({0, 0}, {10, 0}, {13, 4}), 4);
    // A segment of zero length has no direction and counts as out of reach, even from a point
    // close by.
    EXPECT_EQ(distanceToSegment({2, 2}, {2, 2}, {0, 0}), FarAway);
    EXPECT_EQ(distanceToLine({2, 2}, {2, 2}, {0, 0}), FarAway);
    EXPECT_EQ(pointDistance({0, 0}, {3, 4}), 5);
}
