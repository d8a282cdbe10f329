#pragma once
// A connecting line: a child of its source element that refers to its target.

#include "framework/controls/flow/TphElement.h"

#include <QList>
#include <QPoint>

namespace orvia::flow {

class TReLineZoomBox;

class TReLineElement : public TphElement {
public:
    TReLineElement();
    ~TReLineElement() override;

    QString className() const override { return QStringLiteral("TReLineElement"); }
    bool isLine() const override { return true; }
    void reset() override;
    void writeFields(TEntity& entity) override;
    void readFields(TEntity& entity) override;

    TphElement* source() const { return parentElement(); }
    TphElement* target() const { return m_target; }
    // Sets the target (null for none) and keeps the target name in step.
    void setTarget(TphElement* target);
    const QString& targetName() const { return m_targetName; }
    // The target is being destroyed: the line keeps its target name only.
    void forgetTarget() { m_target = nullptr; }
    void setSource(TphElement* source) { setParentElement(source); }

    // Standard routes: 1 straight, 2 horizontal then vertical, 3 vertical then
    // horizontal, 4 horizontal-vertical-horizontal, 5 the same turned upright.
    void setRoute(int kind);
    void setPoints(const QList<QPoint>& bendPoints) { points = bendPoints; }
    // Bend points keep their absolute place while the source moves.
    void storeAbsolutePoints();
    void restoreAbsolutePoints();

    // The source's anchor, each bend point, the target's anchor; in absolute units.
    QList<QPoint> fullPoints() const;
    // Where an end attaches: the element's outermost collapsed ancestor, or itself.
    static FlowRect endRect(const TphElement& end);
    // Whether both ends lie inside the same collapsed ancestor.
    bool insideOneCollapsed() const;
    // Whether a hidden line is shown: the root of the source chain says so.
    bool hiddenLinesShown() const;
    // Whether the line takes part in drawing and hit testing at all.
    bool isShown() const;

    void setSelected(bool selected) override;
    // Moves the current bend point; the line has no place of its own.
    void moveBy(int dx, int dy) override;
    FlowRect getDrawRect() const override;
    QPoint getMaxExtent() const override;
    void hitTest(QPoint p, int pass, int& code, TphElement*& element) override;
    TReLineZoomBox& lineBox() const;
    // Sets EditState to 2 (released over the line).
    void markReleased();

    // Bend points, each relative to the source's anchor.
    QList<QPoint> points;
    QList<QPoint> savedPoints;
    bool bothArrows = false;
    int routeKind = 0;
    int lineWidth = 1;
    bool hidden = false;
    bool showHidden = false;

private:
    TphElement* m_target = nullptr;
    QString m_targetName;
};

} // namespace orvia::flow
