#pragma once
// Draws a flow diagram onto a painter in screen pixels: the root's background,
// the boxes pass, the lines pass, and the handles of the selection. Drawing
// also fits the sizes that follow a measured text (collapsed objects, group titles).

#include "framework/controls/flow/TphElement.h"

#include <QFont>
#include <QPoint>

class QPainter;
class QRect;

namespace orvia::flow {

class TObjectElement;
class TOperateElement;
class TGroupTitleElement;
class TTextElement;
class TReLineElement;
class TphTempalateElement;

class FlowDiagramPainter {
public:
    explicit FlowDiagramPainter(QPainter& painter);

    // Background, every box, then every line.
    void paintDiagram(TphTempalateElement& root);
    // One element and its children in one pass: 0 boxes, 1 lines.
    void paintElement(TphElement& element, int pass);
    // A line on its own (the surface draws the current line once more on top).
    void paintLine(TReLineElement& line);

    // The diagram font at the converter's scale.
    static QFont diagramFont(float scale);

private:
    QRect toScreen(const TphElement& element, const FlowRect& r) const;
    QPoint toScreen(const TphElement& element, QPoint p) const;
    void paintBackground(const TphElement& element, const QRect& rect);
    void paintObject(TObjectElement& object);
    void paintOperation(TOperateElement& operation);
    void paintGroupTitle(TGroupTitleElement& title);
    void paintText(TTextElement& text);
    void paintBoxHandles(TphElement& element);
    void paintLineHandles(TReLineElement& line);
    // The caption; a disabled element's twice, embossed.
    void drawCaption(const TphElement& element, const QRect& rect, int flags, const QString& text, TColor color);
    bool visibleInView(const TphElement& element) const;

    QPainter& m_painter;
};

} // namespace orvia::flow
