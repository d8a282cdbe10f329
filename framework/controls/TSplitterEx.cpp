/*
 * Folds one of a splitter's first two panes to a single pixel and opens it again at its former
 * size, through an arrow button painted on the handle. The alignment decides both the orientation
 * and which pane folds. The handle receives the mouse events, keeps presses on the button away
 * from the base class and calls ButtonClick() on the splitter once a click is complete.
 * ButtonClick() rewrites the pane sizes, and ArrowDirection() reads them back at paint time, so
 * there is no folded flag to keep in step.
 */
#include "framework/controls/TSplitterEx.h"

#include "platform/ui/style/StyleColours.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace orvia {

namespace {
constexpr int kDefaultOpenSize = 180;

// The grey of a disabled strip, with the weights the program's pictures use.
QColor greyed(const QColor& c)
{
    // The weights add up to 1, so a grey colour stays as it is and the result cannot leave 0 to
    // 255.
    const int v = int(std::nearbyint(0.3 * c.red() + 0.11 * c.green() + 0.59 * c.blue()));
    return QColor(v, v, v);
}
} // namespace

TSplitterEx::TSplitterEx(TAlign align, QWidget* parent) : QSplitter(parent), m_align(align)
{
    setObjectName(QStringLiteral("SplitterEx"));
    setHandleWidth(4);
    setChildrenCollapsible(false);
    setAlign(align);
}

void TSplitterEx::setAlign(TAlign align)
{
    m_align = align;
    // The orientation must be set before keepNeighbourVisible(), which picks the minimum width or
    // height by it.
    setOrientation(align == alLeft || align == alRight ? Qt::Horizontal : Qt::Vertical);
    keepNeighbourVisible();
    for (int i = 0; i < count(); ++i)
        if (handle(i)) handle(i)->update();
}

void TSplitterEx::setBtSize(int size)
{
    m_btSize = std::max(0, size);
    // handle(1) is null until there are two panes.
    if (ButtonHandle()) ButtonHandle()->update();
}

void TSplitterEx::setBtColor(const QColor& colour)
{
    m_btColor = colour;
    if (ButtonHandle()) ButtonHandle()->update();
}

void TSplitterEx::setNoDrag(bool noDrag)
{
    if (m_noDrag == noDrag) return;
    m_noDrag = noDrag;
    // Starts at 1 because QSplitter keeps the handle at index 0 hidden.
    for (int i = 1; i < count(); ++i) {
        handle(i)->setCursor(noDrag ? Qt::ArrowCursor
                                    : (orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor));
        handle(i)->update();
    }
}

// Looks at the first two panes only: 0 for Left and Top, 1 for Right and Bottom, -1 while there
// are fewer than two. ButtonClick() relies on this when it takes 1 - i as the other pane.
int TSplitterEx::neighbourIndex() const
{
    if (count() < 2) return -1;
    return m_align == alLeft || m_align == alTop ? 0 : 1;
}

QWidget* TSplitterEx::Neighbour() const
{
    const int i = neighbourIndex();
    return i < 0 ? nullptr : widget(i);
}

void TSplitterEx::keepNeighbourVisible()
{
    // A folded or dragged neighbour keeps one pixel, so it can always be found
    // and opened again.
    QWidget* n = Neighbour();
    if (!n) return;
    // An explicit minimum replaces the pane's minimumSizeHint(), which would otherwise stop
    // setSizes() from going down to one pixel. It also overwrites a minimum set on the pane
    // elsewhere.
    if (orientation() == Qt::Horizontal)
        n->setMinimumWidth(1);
    else
        n->setMinimumHeight(1);
    setCollapsible(neighbourIndex(), false);
}

void TSplitterEx::childEvent(QChildEvent* event)
{
    // The base class goes first, as it is what enters a new child in the pane list that
    // neighbourIndex() counts.
    QSplitter::childEvent(event);
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) keepNeighbourVisible();
}

TSplitterEx::TArrow TSplitterEx::ArrowDirection() const
{
    const QList<int> s = sizes();
    const int i = neighbourIndex();
    // Below 2 means folded, the counterpart of the one pixel that ButtonClick() leaves.
    const bool collapsed = i >= 0 && i < s.size() && s[i] < 2;
    switch (m_align) {
    case alTop: return i < 0 ? ArrowUp : collapsed ? ArrowDown : ArrowUp;
    case alBottom: return i < 0 ? ArrowUp : collapsed ? ArrowUp : ArrowDown;
    case alLeft: return i < 0 ? ArrowLeft : collapsed ? ArrowRight : ArrowLeft;
    case alRight: return i < 0 ? ArrowRight : collapsed ? ArrowLeft : ArrowRight;
    }
    return ArrowLeft;
}

// Moves pixels between the two panes so that their sum stays the same. Folding {200, 600} with
// Left alignment remembers 200 and gives {1, 799}; the next click gives back 199 and restores
// {200, 600}. Without a neighbour nothing happens and no signal is sent.
void TSplitterEx::ButtonClick()
{
    const int i = neighbourIndex();
    if (i < 0) return;
    keepNeighbourVisible();
    QList<int> s = sizes();
    const int other = 1 - i;
    const int size = s[i];
    if (size > 1) {
        m_remembered = size;
        s[other] += size - 1;
        s[i] = 1;
    } else {
        if (m_remembered == 0) m_remembered = kDefaultOpenSize;
        // The other pane keeps at least one pixel. With {1, 100} and 200 remembered, only 99 are
        // given and the result is {100, 1}; the remembered 200 stays for later.
        const int give = std::min(m_remembered - size, std::max(0, s[other] - 1));
        s[i] = size + give;
        s[other] -= give;
    }
    setSizes(s);
    if (ButtonHandle()) ButtonHandle()->update();
    emit SplitterButtonClicked();
}

// QSplitter calls this for each pane it takes in, so the cast in splitterEx() holds and further
// handles paint a button too, which folds the same neighbour.
QSplitterHandle* TSplitterEx::createHandle() { return new TSplitterExHandle(orientation(), this); }

TSplitterExHandle::TSplitterExHandle(Qt::Orientation orientation, TSplitterEx* parent)
    : QSplitterHandle(orientation, parent)
{
    // Without tracking, moves would arrive only while a mouse button is down, and the hover state
    // could not follow the pointer.
    setMouseTracking(true);
}

// Centred along the handle and as thick as it: a size of 60 on a handle 4 wide and 400 high gives
// y = 170.
QRect TSplitterExHandle::ButtonRect() const
{
    const int size = splitterEx()->btSize();
    if (orientation() == Qt::Horizontal) return QRect(0, (height() - size) / 2, width(), size);
    return QRect((width() - size) / 2, 0, size, height());
}

// One pixel of margin on each side makes the thin button easier to hit.
bool TSplitterExHandle::onButton(const QPoint& pos) const { return ButtonRect().adjusted(-1, -1, 1, 1).contains(pos); }

void TSplitterExHandle::setHot(bool hot)
{
    if (m_hot == hot) return;
    m_hot = hot;
    update();
}

void TSplitterExHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool grey = splitterEx()->NoDrag();
    auto tone = [grey](const QColor& c) { return grey ? greyed(c) : c; };
    const bool horizontal = orientation() == Qt::Horizontal;
    QLinearGradient strip(QPointF(0, 0), horizontal ? QPointF(width(), 0) : QPointF(0, height()));
    strip.setColorAt(0, tone(frameBlue()));
    strip.setColorAt(0.5, tone(lightenColour(frameBlue(), 140)));
    strip.setColorAt(1, tone(frameBlue()));
    p.fillRect(rect(), strip);

    // The button: a darker strip with the arrow of the neighbour's state.
    const QRect b = ButtonRect();
    QColor face = tone(colourFromBgr(0xAB6F51));
    // Clamped because QColor turns invalid when a component lies outside 0 to 255.
    if (m_hot) face = QColor(std::clamp(face.red() - 30, 0, 255), std::clamp(face.green() - 30, 0, 255),
                             std::clamp(face.blue() + 5, 0, 255));
    p.fillRect(b, face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(splitterEx()->btColor());
    // QRectF gives the exact centre, where QRect would round it to a whole pixel.
    const QPointF c = QRectF(b).center();
    // Half the arrow's depth; its base is twice as wide. A handle 4 wide gives 2 - 0.5 = 1.5, so
    // the arrow is 3 deep and 6 across.
    const qreal a = horizontal ? std::max<qreal>(1.5, b.width() / 2.0 - 0.5) : std::max<qreal>(1.5, b.height() / 2.0 - 0.5);
    QPolygonF arrow;
    switch (splitterEx()->ArrowDirection()) {
    case TSplitterEx::ArrowRight: arrow << c + QPointF(-a, -2 * a) << c + QPointF(-a, 2 * a) << c + QPointF(a, 0); break;
    case TSplitterEx::ArrowLeft: arrow << c + QPointF(a, -2 * a) << c + QPointF(a, 2 * a) << c + QPointF(-a, 0); break;
    case TSplitterEx::ArrowUp: arrow << c + QPointF(-2 * a, a) << c + QPointF(2 * a, a) << c + QPointF(0, -a); break;
    case TSplitterEx::ArrowDown: arrow << c + QPointF(-2 * a, -a) << c + QPointF(2 * a, -a) << c + QPointF(0, a); break;
    }
    p.drawPolygon(arrow);
}

void TSplitterExHandle::mousePressEvent(QMouseEvent* event)
{
    m_pressedOnButton = event->button() == Qt::LeftButton && onButton(event->position().toPoint());
    if (m_pressedOnButton || splitterEx()->NoDrag()) return; // no drag from the button, none at all with NoDrag
    QSplitterHandle::mousePressEvent(event);
}

void TSplitterExHandle::mouseMoveEvent(QMouseEvent* event)
{
    const bool over = onButton(event->position().toPoint());
    setHot(over);
    if (over)
        setCursor(Qt::PointingHandCursor);
    else if (splitterEx()->NoDrag())
        setCursor(Qt::ArrowCursor);
    else
        setCursor(orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    // A press that began on the button must not turn into a drag, even after the pointer has left
    // it.
    if (m_pressedOnButton || splitterEx()->NoDrag()) return;
    QSplitterHandle::mouseMoveEvent(event);
}

void TSplitterExHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressedOnButton) {
        m_pressedOnButton = false;
        // Sliding off the button before letting go cancels the click.
        if (event->button() == Qt::LeftButton && onButton(event->position().toPoint())) splitterEx()->ButtonClick();
        return;
    }
    if (splitterEx()->NoDrag()) return;
    QSplitterHandle::mouseReleaseEvent(event);
}

void TSplitterExHandle::leaveEvent(QEvent* event)
{
    setHot(false);
    QSplitterHandle::leaveEvent(event);
}

} // namespace orvia
