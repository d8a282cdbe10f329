/*
 * Paints the element tree in two passes, boxes first and lines second, so that a line lies over
 * every box whatever its place in the tree. paintElement() picks the routine by the element's
 * dynamic type and goes down into the children. The routines ask an element for its model
 * rectangle, convert it with the element's converter and draw in pixels, each restoring the
 * painter state it changed. Sizes that depend on measured text are written back to the element
 * before its rectangle is read.
 */
#include "framework/controls/flow/FlowDiagramPainter.h"

#include "framework/controls/flow/FlowGeometry.h"
#include "framework/controls/flow/FlowPainting.h"
#include "framework/controls/flow/TGroupTitleElement.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TReLineZoomBox.h"
#include "framework/controls/flow/TRectZoomBox.h"
#include "framework/controls/flow/TTextElement.h"
#include "framework/controls/flow/TphTempalateElement.h"
#include "platform/core/Gbk.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace orvia::flow {

namespace {

const QColor DisabledFill(210, 210, 210);
const QColor DisabledText(128, 128, 128);

// An element without a converter is drawn at scale 1, in model units.
float scaleOf(const TphElement& e)
{
    return e.converter() ? e.converter()->scale() : 1.0f;
}

// The drawing routines take a rectangle with its right and bottom edges outside.
FlowRect screenRect(const QRect& r)
{
    // QRect::right() is left + width - 1, so the edges are rebuilt from the size: left 10 and
    // width 20 give 30, not 29.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int handleRadius(const TphElement& e)
{
    // Handles shrink with the scale but stay usable: 4 pixels at scale 1, and 2 instead of 1 at
    // scale 0.25.
    return std::max(2, roundEven(scaleOf(e) * 4));
}

} // namespace

FlowDiagramPainter::FlowDiagramPainter(QPainter& painter) : m_painter(painter) {}

QFont FlowDiagramPainter::diagramFont(float scale)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
    // QFont needs a point size above 0, so a very small scale still gives 1; scale 1 gives 10.
    font.setPointSize(std::max(1, roundEven(scale * 10)));
    return font;
}

QPoint FlowDiagramPainter::toScreen(const TphElement& element, QPoint p) const
{
    return element.converter() ? element.converter()->modelToScreen(p) : p;
}

QRect FlowDiagramPainter::toScreen(const TphElement& element, const FlowRect& r) const
{
    // Both corners are converted, rather than one corner and the size, so boxes that share an edge
    // in the model also share it on screen after rounding.
    const QPoint a = toScreen(element, QPoint(r.left, r.top));
    const QPoint b = toScreen(element, QPoint(r.right, r.bottom));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

bool FlowDiagramPainter::visibleInView(const TphElement& element) const
{
    return !element.converter() || rectsIntersect(element.getDrawRect(), element.converter()->getVisibleRect());
}

void FlowDiagramPainter::paintBackground(const TphElement& element, const QRect& rect)
{
    const auto& picture = element.backgroundPicture();
    if (!picture || rect.isEmpty())
        return;
    QImage image;
    if (picture->graphicType != QLatin1String("TMetafile") && image.loadFromData(picture->data)) {
        // The picture is stretched to the rectangle, without keeping its proportions.
        m_painter.drawImage(rect, image);
        return;
    }
    // No renderer for metafiles (and none for bytes no reader knows): a frame
    // marks where the picture stands; its bytes are kept as they were read.
    m_painter.save();
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
    // A one-pixel pen makes drawRect() cover one pixel more to the right and below, so -3 there
    // leaves the same gap of two pixels as +2 at the top and left.
    m_painter.drawRect(rect.adjusted(2, 2, -3, -3));
    m_painter.restore();
}

void FlowDiagramPainter::paintDiagram(TphTempalateElement& root)
{
    const QRect all(0, 0, root.width(), root.height());
    m_painter.fillRect(all, toQColor(root.color()));
    paintBackground(root, all);
    for (const auto& child : root.children())
        paintElement(*child, 0);
    for (const auto& child : root.children())
        paintElement(*child, 1);
}

void FlowDiagramPainter::paintElement(TphElement& element, int pass)
{
    if (auto* line = dynamic_cast<TReLineElement*>(&element)) {
        // Lines are met in both passes but drawn only in the second; their children are not
        // visited.
        if (pass == 1)
            paintLine(*line);
        return;
    }
    auto* title = dynamic_cast<TGroupTitleElement*>(&element);
    if (title) {
        if (pass == 0 && title->titleVisible)
            paintGroupTitle(*title);
        return; // a title paints no children
    }
    const bool box = element.zoomBox() != nullptr;
    auto* text = dynamic_cast<TTextElement*>(&element);
    if (pass == 0 && box) {
        if (auto* object = dynamic_cast<TObjectElement*>(&element); object && visibleInView(element))
            paintObject(*object);
        else if (auto* operation = dynamic_cast<TOperateElement*>(&element); operation && visibleInView(element))
            paintOperation(*operation);
        else if (text)
            paintText(*text);
    }
    // A collapsed box hides its child boxes, but the line pass still goes through them: lines hang
    // under their source element, and paintLine() decides for itself whether each is shown.
    if (pass == 1 || !box || element.expanded())
        for (const auto& child : element.children())
            paintElement(*child, pass);
    // The handles come after the children so that these do not cover them. Texts are painted and
    // given handles without the test against the view.
    if (pass == 0 && box && element.inSelection && (text || visibleInView(element)))
        paintBoxHandles(element);
}

void FlowDiagramPainter::drawCaption(const TphElement& element, const QRect& rect, int flags, const QString& text,
                                     TColor color)
{
    m_painter.setBrush(Qt::NoBrush);
    // A disabled caption is drawn in white one pixel down and to the right, then in grey on top;
    // the color argument is not used for it.
    if (!element.enabled) {
        m_painter.setPen(Qt::white);
        m_painter.drawText(rect.translated(1, 1), flags, text);
        m_painter.setPen(DisabledText);
    } else {
        m_painter.setPen(toQColor(color));
    }
    m_painter.drawText(rect, flags, text);
}

void FlowDiagramPainter::paintObject(TObjectElement& object)
{
    const float scale = scaleOf(object);
    m_painter.save();
    QFont font = diagramFont(scale);
    m_painter.setFont(font);
    const QFontMetrics metrics(font);
    if (!object.expanded()) {
        // A collapsed object is as wide as its caption needs, at least 100.
        const int width = std::max(100, metrics.horizontalAdvance(object.caption()) + 12);
        // The width has to be set before getDrawRect() below, or this paint would use the old one.
        // A caption 70 wide gives 82 and is raised to 100; one 120 wide gives 132.
        object.designMinWidth = width;
        object.setWidth(width);
    }
    const FlowRect r = object.getDrawRect();
    const QRect rect = toScreen(object, r);
    m_painter.fillRect(rect, Qt::white);
    if (object.expanded()) {
        FlowRect below = r;
        // The picture starts below the header, so it does not cover the object's top strip.
        below.top += object.margin + object.headerHeight;
        paintBackground(object, toScreen(object, below));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(toQColor(object.borderColor));
        // One pixel is taken off the right and bottom because drawRect() draws its pen just
        // outside the width and height.
        m_painter.drawRect(rect.adjusted(0, 0, -1, -1));
    } else {
        QColor fill = toQColor(object.color());
        QColor pen = toQColor(object.borderColor);
        // A white border color turns the shape solid black. Selection below may still replace the
        // fill, but the pen stays black.
        if (object.borderColor == clWhite)
            fill = pen = Qt::black;
        if (object.selected() && object.viewMode() == TViewMode::osView)
            fill = object.enabled ? toQColor(object.selectedColor()) : DisabledFill;
        m_painter.setBrush(fill);
        m_painter.setPen(pen);
        drawShape(object.borderStyle, m_painter, screenRect(rect));
        QRect textRect;
        int flags = Qt::TextSingleLine;
        if (object.captionAlign == 1) {
            textRect = QRect(rect.left() + 4, rect.top() + 4, rect.width() - 4, rect.height() - 4);
            flags |= Qt::AlignLeft | Qt::AlignTop;
        } else {
            const int button = object.showExpandButton ? roundEven(scale * 20) : 0;
            // The caption is centered in the space left of the button. At scale 1, a caption 70
            // wide in a box of 100 leaves 100 - 20 - 70 = 10, so it starts 5 pixels in.
            const int free = rect.width() - button - metrics.horizontalAdvance(object.caption());
            const int top = rect.top()
                + roundEven((object.designMinHeight - metrics.height()) / 2.0 * scale);
            textRect = QRect(rect.left() + free / 2, top, rect.width(), metrics.height());
            flags |= Qt::AlignLeft | Qt::AlignTop;
        }
        drawCaption(object, textRect, flags, object.caption(), object.fontColor);
    }
    if (object.showExpandButton) {
        // The button: a square of 14 units with a triangle of one-pixel lines.
        const QPoint corner = toScreen(object, QPoint(r.right - object.margin - 15, r.top + 5));
        const int side = roundEven(14 * scale);
        const QRect square(corner, QSize(side, side));
        m_painter.fillRect(square, toQColor(object.selectedColor()));
        m_painter.setPen(Qt::black);
        // Rows k pixels in from the square's edges, each one pixel shorter at both ends.
        const int k = roundEven(scale * 4);
        // At scale 1 the side is 14 and k is 4, giving rows of 6, 4 and 2 pixels before the width
        // reaches 0 and the loop ends. Expanded, the rows run down from the top and the triangle
        // points down; collapsed, they run up from the bottom and it points up.
        for (int row = 0;; ++row) {
            const int x0 = square.left() + k + row;
            const int x1 = square.left() + side - k - row;
            if (x1 - x0 < 1)
                break;
            const int y = object.expanded() ? square.top() + k + row : square.top() + side - k - row;
            m_painter.drawLine(x0, y, x1 - 1, y);
        }
    }
    m_painter.restore();
}

void FlowDiagramPainter::paintOperation(TOperateElement& operation)
{
    const FlowRect r = operation.getDrawRect();
    if (r.left == r.right && r.top == r.bottom)
        return; // out of use and not drawn
    const float scale = scaleOf(operation);
    const QRect rect = toScreen(operation, r);
    m_painter.save();
    QFont font = diagramFont(scale);
    QColor fill = toQColor(operation.color());
    if (operation.selected() && operation.viewMode() == TViewMode::osView) {
        fill = operation.enabled ? toQColor(operation.selectedColor()) : DisabledFill;
        // Bold is set before setFont(), since the painter keeps its own copy of the font.
        font.setBold(true);
    }
    m_painter.setFont(font);
    m_painter.fillRect(rect, Qt::white);
    m_painter.setBrush(fill);
    m_painter.setPen(toQColor(operation.borderColor));
    drawShape(operation.reduced ? -1 : operation.borderStyle, m_painter, screenRect(rect));
    // The picture goes over the filled shape and under the caption.
    paintBackground(operation, rect);
    if (!operation.reduced) {
        // An operation out of use has its caption in the border color. A reduced one has no
        // caption at all, only its shape and possibly the group name.
        const TColor color = operation.inUse ? operation.fontColor : operation.borderColor;
        if (operation.captionAlign == 1)
            drawCaption(operation, rect.adjusted(4, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        operation.caption(), color);
        else
            drawCaption(operation,
                        QRect(rect.topLeft(), QSize(roundEven(operation.width() * scale), roundEven(operation.height() * scale))),
                        Qt::AlignCenter | Qt::TextSingleLine, operation.caption(), color);
    }
    if (operation.showGroupName) {
        const QFontMetrics metrics(font);
        m_painter.setPen(toQColor(operation.fontColor));
        // The group name stands above the box with a pixel between them, and may be twice as wide
        // as the box.
        m_painter.drawText(QRect(rect.left(), rect.top() - 1 - metrics.height(), rect.width() * 2, metrics.height()),
                           Qt::AlignLeft | Qt::TextSingleLine, operation.groupName);
    }
    m_painter.restore();
}

void FlowDiagramPainter::paintGroupTitle(TGroupTitleElement& title)
{
    m_painter.save();
    QFont font = diagramFont(scaleOf(title));
    font.setBold(true);
    m_painter.setFont(font);
    const QFontMetrics metrics(font);
    // The title is as large as its text: one line, or one character a line.
    if (title.titleAlign == 1) {
        title.designMinWidth = metrics.horizontalAdvance(title.caption()) + 4;
        title.designMinHeight = metrics.height() + 2;
    } else {
        const QString one = QStringLiteral("组");
        // Upright titles are measured by a single character, which makes the wrapping below put
        // one on each line.
        title.designMinWidth = metrics.horizontalAdvance(one) + 2;
        // A Chinese character takes two bytes in the stored code page.
        title.designMinHeight = metrics.height() * int(toGbk(title.caption(), GbkUnencodable::Replace).size() / 2) + 2;
    }
    // The size is updated even when the title is not drawn, so it fits the caption for whoever
    // reads it next.
    title.setWidth(title.designMinWidth);
    title.setHeight(title.designMinHeight);
    if (title.visible && visibleInView(title)) {
        const QRect rect = toScreen(title, title.getDrawRect());
        m_painter.setBrush(toQColor(title.color()));
        m_painter.setPen(toQColor(title.borderColor));
        m_painter.drawRect(rect.adjusted(0, 0, -1, -1));
        paintBackground(title, rect);
        m_painter.setPen(Qt::black);
        if (title.titleAlign == 1)
            m_painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, title.caption());
        else
            m_painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, title.caption());
    }
    m_painter.restore();
}

void FlowDiagramPainter::paintText(TTextElement& text)
{
    const float scale = scaleOf(text);
    const QRect rect = toScreen(text, text.getDrawRect());
    m_painter.save();
    m_painter.setFont(diagramFont(scale));
    m_painter.fillRect(rect, Qt::white);
    QColor fill = toQColor(text.color());
    if (text.selected() && text.viewMode() == TViewMode::osView)
        fill = text.enabled ? toQColor(text.selectedColor()) : DisabledFill;
    m_painter.setBrush(fill);
    m_painter.setPen(toQColor(text.borderColor));
    drawShape(text.borderStyle, m_painter, screenRect(rect));
    const int b = roundEven(text.margin * scale);
    const QRect inner = rect.adjusted(b + 2, b, -b, -b);
    // An empty caption shows a prompt instead; the caption itself stays empty.
    const QString shown = text.caption().isEmpty() ? QStringLiteral("双击输入文本") : text.caption();
    if (text.captionAlign != 0) {
        drawCaption(text, inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, shown,
                    text.fontColor);
    } else {
        // The wrapped text is measured first and then centered by its height: 20 pixels of text in
        // 60 start 20 down. Text taller than the box sticks out equally above and below.
        const QRect needed = m_painter.fontMetrics().boundingRect(inner, Qt::AlignHCenter | Qt::TextWordWrap, shown);
        const QRect placed(inner.left(), inner.top() + roundEven((inner.height() - needed.height()) / 2.0),
                           inner.width(), needed.height());
        drawCaption(text, placed, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown, text.fontColor);
    }
    m_painter.restore();
}

void FlowDiagramPainter::paintBoxHandles(TphElement& element)
{
    const QRect rect = toScreen(element, element.getDrawRect());
    const int e = handleRadius(element);
    m_painter.save();
    m_painter.setPen(Qt::black);
    // These corners lie on the outside edges, left + width and top + height, not on QRect::right()
    // and bottom().
    const QPoint right(rect.left() + rect.width(), rect.top());
    const QPoint bottom(rect.left(), rect.top() + rect.height());
    const QPoint corner(rect.left() + rect.width(), rect.top() + rect.height());
    for (const QPoint& p : {rect.topLeft(), right, bottom, corner})
        drawHandle(p, e, m_painter, element.expanded(), false);
    m_painter.restore();
}

void FlowDiagramPainter::paintLine(TReLineElement& line)
{
    // The flag is refreshed from hiddenLinesShown() before isShown() is asked, so a changed
    // setting takes effect in the same paint.
    line.showHidden = line.hiddenLinesShown();
    if (!line.isShown() || !visibleInView(line))
        return;
    QColor color = toQColor(line.selected() ? line.selectedColor() : line.color());
    // Red for a hidden line wins over the selection color.
    if (line.hidden)
        color = QColor(255, 0, 0);
    QList<QPoint> points = line.fullPoints();
    const FlowRect sourceRect = TReLineElement::endRect(*line.source());
    const FlowRect targetRect = TReLineElement::endRect(*line.target());
    // The line starts and ends where it leaves its ends' boxes.
    int start = 0;
    // Searches backwards for the last segment that leaves the source box. With points A, B, C, D
    // and the crossing on B-C, start becomes 1, B moves to the crossing and A is dropped. The
    // changes are made to the local list. Without a crossing the line keeps its full start.
    for (int j = int(points.size()) - 2; j >= 0; --j) {
        const QPoint clipped = clipSegmentToRect(points[j], points[j + 1], sourceRect);
        if (clipped != points[j]) {
            start = j;
            points[j] = clipped;
            break;
        }
    }
    int end = int(points.size()) - 1;
    // Searches forwards for the first segment that meets the target box, and cuts the line at its
    // end point. It works on the points already clipped at the source, so one segment can be cut
    // at both ends.
    for (int j = 0; j + 1 < points.size(); ++j) {
        const QPoint clipped = clipSegmentToRect(points[j], points[j + 1], targetRect);
        if (clipped != points[j]) {
            end = j + 1;
            points[j + 1] = clipped;
            break;
        }
    }
    // Nothing is left to draw when the target is reached before the source is left, or when there
    // are fewer than two points. Past this test screen holds at least two points, which the arrow
    // heads below rely on.
    if (start >= end)
        return;
    QPolygon screen;
    for (int i = start; i <= end; ++i)
        screen << toScreen(line, points[i]);
    m_painter.save();
    // The line width is in pixels and does not follow the scale, unlike the arrow head.
    m_painter.setPen(QPen(color, std::max(1, line.lineWidth), Qt::SolidLine));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(screen);
    m_painter.setBrush(color);
    const int size = std::max(4, roundEven(scaleOf(line) * 10));
    // Each arrow head takes its direction from the point next to the tip, so a bent line gets the
    // angle of its last segment.
    drawArrowHead(screen[screen.size() - 2], screen.last(), size, m_painter);
    if (line.bothArrows)
        drawArrowHead(screen[1], screen.first(), size, m_painter);
    m_painter.restore();
    if (line.inSelection)
        paintLineHandles(line);
}

void FlowDiagramPainter::paintLineHandles(TReLineElement& line)
{
    QList<QPoint> points = line.fullPoints();
    if (points.size() < 2)
        return;
    const int n = int(points.size()) - 1;
    // Both ends are computed before either is stored, because with two points each calculation
    // needs the other's unclipped position.
    const QPoint first = clipSegmentToRect(points[0], points[1], TReLineElement::endRect(*line.source()));
    const QPoint last = clipSegmentToRect(points[n], points[n - 1], TReLineElement::endRect(*line.target()));
    points[0] = first;
    points[n] = last;
    m_painter.save();
    m_painter.setBrush(Qt::white);
    m_painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const int r = handleRadius(line);
    // Unlike paintLine(), this drops no points, so the loop index stays the handle number that
    // currentHandle is compared with.
    for (int i = 0; i < points.size(); ++i)
        drawHandle(toScreen(line, points[i]), r, m_painter, true, i == line.lineBox().currentHandle);
    m_painter.restore();
}

} // namespace orvia::flow
