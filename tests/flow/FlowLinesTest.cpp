#include "FlowDiagram.h"

#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TReLineZoomBox.h"

#include <gtest/gtest.h>

using namespace orvia::flow;
using namespace orvia::flow::test;

namespace {

// Two operations 40 x 26 on the root, A at (0, 0), B at (left, top), joined by a line.
struct TwoBoxes {
    TphTempalateElement root;
    TOperateElement* a = nullptr;
    TOperateElement* b = nullptr;
    TReLineElement* line = nullptr;

    explicit TwoBoxes(int left = 200, int top = 0)
    {
        root.converter()->setViewWidth(2000);
        root.converter()->setViewHeight(2000);
        a = addOperation(root, QStringLiteral("A"));
        b = addOperation(root, QStringLiteral("B"), left, top);
        line = add<TReLineElement>(*a, QStringLiteral("A-B"));
        line->setTarget(b);
    }
    // A drag of the line's handle from one point to another, as the surface does it.
    int drag(QPoint from, QPoint to)
    {
        int code = 0;
        EXPECT_EQ(root.hitTestAt(from, code), line);
        line->beginResize();
        return line->zoomResize(from, to, code);
    }
};

} // namespace

TEST(FlowLines, StandardRoutes)
{
    struct Case {
        int kind, left, top;
        QList<QPoint> points;
    };
    const Case cases[] = {
        {1, 200, 100, {}},
        {2, 200, 100, {QPoint(200, 0)}},
        {3, 200, 100, {QPoint(0, 100)}},
        {4, 49, 100, {}},                                    // a gap of 9: straight
        {4, 60, 100, {QPoint(30, 0), QPoint(30, 100)}},      // gap 20: 10 before the target
        {4, 80, 100, {QPoint(40, 0), QPoint(40, 100)}},      // gap 40: 20 before
        {5, 100, 200, {QPoint(0, 167), QPoint(100, 167)}},   // upright, target below
        {5, 0, 35, {}},                                      // vertical gap 9
        {7, 200, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TwoBoxes d(c.left, c.top);
        d.line->points = {QPoint(1, 1)};
        d.line->setRoute(c.kind);
        EXPECT_EQ(d.line->points, c.points);
        EXPECT_EQ(d.line->routeKind, c.kind);
    }
}

TEST(FlowLines, HitCodesOfPointsSegmentsAndEnds)
{
    TwoBoxes d;
    d.line->points = {QPoint(100, 100)}; // absolute (120, 113)
    int code = 0;
    EXPECT_EQ(d.root.hitTestAt(QPoint(123, 116), code), d.line);
    EXPECT_EQ(code, zcMoveBendPoint);
    EXPECT_EQ(d.line->lineBox().hitIndex, 0);
    EXPECT_EQ(d.root.hitTestAt(QPoint(70, 63), code), d.line); // on the first leg
    EXPECT_EQ(code, zcInsertBendPoint);
    EXPECT_EQ(d.line->lineBox().hitIndex, -1);
    EXPECT_EQ(d.root.hitTestAt(QPoint(170, 63), code), d.line); // on the second leg
    EXPECT_EQ(d.line->lineBox().hitIndex, 0);
    EXPECT_EQ(d.root.hitTestAt(QPoint(20, 13), code), d.a); // inside the source: the box
    EXPECT_EQ(code, zcBody);
    EXPECT_EQ(d.root.hitTestAt(QPoint(70, 80), code), nullptr);

    // A hidden line is hit only while hidden lines are shown; a line without target never.
    d.line->hidden = true;
    EXPECT_EQ(d.root.hitTestAt(QPoint(70, 63), code), nullptr);
    d.root.showHiddenLines = true;
    EXPECT_EQ(d.root.hitTestAt(QPoint(70, 63), code), d.line);
    d.line->setTarget(nullptr);
    EXPECT_EQ(d.root.hitTestAt(QPoint(70, 63), code), nullptr);
}

TEST(FlowLines, LinesInsideACollapsedObject)
{
    TphTempalateElement root;
    root.converter()->setViewWidth(2000);
    root.converter()->setViewHeight(2000);
    auto* object = add<TObjectElement>(root, QStringLiteral("O"));
    auto* a = addOperation(*object, QStringLiteral("A"));
    auto* b = addOperation(*object, QStringLiteral("B"), 100);
    auto* outside = addOperation(root, QStringLiteral("C"), 0, 300);
    auto* inner = add<TReLineElement>(*a, QStringLiteral("A-B"));
    inner->setTarget(b);
    auto* out = add<TReLineElement>(*a, QStringLiteral("A-C"));
    out->setTarget(outside);
    object->setExpanded(false);
    EXPECT_FALSE(inner->isShown());
    EXPECT_TRUE(out->isShown());
    // The outgoing line starts at the collapsed object's centre and is hit below it.
    EXPECT_EQ(out->fullPoints().first(), object->getAnchor());
    int code = 0;
    EXPECT_EQ(root.hitTestAt(QPoint(77, 100), code), out);
    EXPECT_EQ(code, zcInsertBendPoint);
    EXPECT_EQ(root.hitTestAt(QPoint(120, 16), code), object); // inside the object it is the object
    EXPECT_EQ(code, zcBody);
}

TEST(FlowLines, DraggingInsertsAndMovesBendPoints)
{
    // 8 units in both directions inserts nothing, 9 inserts and goes on as a move.
    {
        TwoBoxes d;
        d.line->points = {QPoint(60, 0), QPoint(60, 60), QPoint(120, 60), QPoint(120, -60), QPoint(180, -60)};
        EXPECT_EQ(d.drag(QPoint(50, 13), QPoint(58, 21)), zcInsertBendPoint);
        EXPECT_EQ(d.line->points.size(), 5);
    }
    {
        TwoBoxes d;
        d.line->points = {QPoint(60, 0), QPoint(60, 60), QPoint(120, 60), QPoint(120, -60), QPoint(180, -60)};
        EXPECT_EQ(d.drag(QPoint(50, 13), QPoint(50, 50)), zcMoveBendPoint);
        EXPECT_EQ(d.line->points.first(), QPoint(30, 37));
        EXPECT_EQ(d.line->lineBox().currentHandle, 1);
        EXPECT_EQ(d.line->lineBox().editState, 1);
    }
    // From six bend points on, a drag on a segment moves the nearer point.
    {
        TwoBoxes d(400);
        d.line->points = {QPoint(60, 0),    QPoint(60, 60),  QPoint(120, 60),
                          QPoint(120, 120), QPoint(200, 120), QPoint(200, 0)};
        int code = 0;
        d.root.hitTestAt(QPoint(100, 75), code);
        EXPECT_EQ(code, zcMoveBendPoint);
        EXPECT_EQ(d.line->lineBox().hitIndex, 1);
    }
    // A bend point moved by the drag's distance.
    {
        TwoBoxes d;
        d.line->points = {QPoint(100, 100)};
        d.drag(QPoint(120, 113), QPoint(130, 163));
        EXPECT_EQ(d.line->points, QList<QPoint>{QPoint(110, 150)});
        EXPECT_EQ(d.line->lineBox().currentHandle, 1);
    }
}

TEST(FlowLines, ReshapingDropsRedundantBendPoints)
{
    // Bend point 1 of three (at (170, 113)) is dragged; the other two stay.
    struct Case {
        const char* what;
        QPoint to;
    };
    const Case cases[] = {
        {"to within 7 units of its neighbour", QPoint(125, 18)},
        {"onto the line through its neighbours", QPoint(120, 113)},
        {"into the target's box", QPoint(225, 310)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoBoxes d(200, 300); // target anchor (220, 313): relative (200, 300)
        d.line->points = {QPoint(100, 0), QPoint(150, 100), QPoint(100, 250)};
        d.drag(QPoint(170, 113), c.to);
        EXPECT_EQ(d.line->points, (QList<QPoint>{QPoint(100, 0), QPoint(100, 250)}));
    }
    // Moved 12 units from its neighbour, off the line, it stays.
    TwoBoxes d(200, 300);
    d.line->points = {QPoint(100, 0), QPoint(150, 100), QPoint(100, 250)};
    d.drag(QPoint(170, 113), QPoint(132, 43));
    EXPECT_EQ(d.line->points.size(), 3);
}

TEST(FlowLines, BendPointsKeepTheirPlaceWhileTheSourceMoves)
{
    TwoBoxes d;
    d.line->points = {QPoint(100, 100)};
    const QPoint absolute = d.line->fullPoints()[1];
    d.line->storeAbsolutePoints();
    d.a->setLeft(40);
    d.a->setTop(16);
    d.line->restoreAbsolutePoints();
    EXPECT_EQ(d.line->fullPoints()[1], absolute);
    EXPECT_EQ(d.line->points.first(), QPoint(60, 84));
}
