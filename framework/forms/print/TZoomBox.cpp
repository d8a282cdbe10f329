/*
 * Lets the user resize a rectangle by dragging one of eight small frames placed around it. The
 * frames are children of the host, and their mouse events arrive in eventFilter, which turns a
 * move into a step for dragBy; that shifts the edges, applies the limits and places everything
 * again through SetCurrentRect. The index of a frame in m_handles is its Handle value, and the
 * names, positions and edge tables all rely on that order.
 */
#include "framework/forms/print/TZoomBox.h"

#include <QFrame>
#include <QMouseEvent>
#include <cmath>

namespace orvia {

namespace {

// Halves to the even neighbour.
int half(int v) { return int(std::nearbyint(v / 2.0)); }

// The edges a handle moves: left, top, right, bottom.
struct Moves {
    bool left, top, right, bottom;
};

Moves movesOf(TZoomBox::Handle h)
{
    switch (h) {
    case TZoomBox::TopLeft: return {true, true, false, false};
    case TZoomBox::BottomRight: return {false, false, true, true};
    case TZoomBox::TopRight: return {false, true, true, false};
    case TZoomBox::BottomLeft: return {true, false, false, true};
    case TZoomBox::RightMiddle: return {false, false, true, false};
    case TZoomBox::TopMiddle: return {false, true, false, false};
    case TZoomBox::LeftMiddle: return {true, false, false, false};
    case TZoomBox::BottomMiddle: return {false, false, false, true};
    }
    // A value outside the enum moves no edge.
    return {};
}

Qt::CursorShape cursorOf(TZoomBox::Handle h)
{
    switch (h) {
    case TZoomBox::TopLeft: case TZoomBox::BottomRight: return Qt::SizeFDiagCursor;
    case TZoomBox::TopRight: case TZoomBox::BottomLeft: return Qt::SizeBDiagCursor;
    case TZoomBox::TopMiddle: case TZoomBox::BottomMiddle: return Qt::SizeVerCursor;
    default: return Qt::SizeHorCursor;
    }
}

} // namespace

TZoomBox::TZoomBox(QWidget* host) : QObject(host), m_host(host), m_outline(new QFrame(host))
{
    static const char* names[] = {"TopLeft", "BottomRight", "TopRight", "BottomLeft", "RightMiddle", "TopMiddle", "LeftMiddle", "BottomMiddle"};
    for (int i = 0; i < 8; ++i) {
        auto* h = new QFrame(host);
        h->setObjectName(QStringLiteral("ZoomHandle") + QString::fromLatin1(names[i]));
        h->setFixedSize(HandleSize, HandleSize);
        h->setStyleSheet(QStringLiteral("background: black;"));
        h->setCursor(cursorOf(Handle(i)));
        h->installEventFilter(this);
        h->hide();
        m_handles[size_t(i)] = h;
    }
    m_outline->setObjectName(QStringLiteral("ZoomOutline"));
    m_outline->setStyleSheet(QStringLiteral("border: 1px dotted black; background: transparent;"));
    // The outline is raised above the handles while dragging, so it must let mouse events through.
    m_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_outline->hide();
    SetRect(QRect(QPoint(0, 0), QPoint(100, 100)));
}

QWidget* TZoomBox::HandleWidget(Handle h) const { return m_handles[size_t(h)]; }

void TZoomBox::SetRect(const QRect& rect)
{
    m_given = rect;
    SetCurrentRect(rect);
}

void TZoomBox::SetCurrentRect(const QRect& rect)
{
    m_current = rect;
    place();
}

void TZoomBox::place()
{
    // Edges are left plus width, because QRect::right() is one less: left 10 and width 100 give
    // 110 here, not 109.
    const int l = m_current.left(), t = m_current.top(), r = m_current.left() + m_current.width(), b = m_current.top() + m_current.height();
    const int w = HandleSize, hh = HandleSize;
    // Listed in Handle order and lying outside the rectangle. For 0, 0, 100, 100 the top-left
    // handle is at (-6, -6), the bottom-right at (100, 100) and the right-middle at (100, 47).
    const QPoint at[] = {{l - w, t - hh}, {r, b}, {r, t - hh}, {l - w, b}, {r, half(t + b - hh)}, {half(l + r - w), t - hh},
                         {l - w, half(t + b - hh)}, {half(l + r - w), b}};
    for (int i = 0; i < 8; ++i) m_handles[size_t(i)]->move(at[i]);
    m_outline->setGeometry(l, t, r - l, b - t);
}

void TZoomBox::ShowHandles()
{
    for (QFrame* h : m_handles) {
        // Raised as well, since widgets added to the host later would cover them.
        h->show();
        h->raise();
    }
}

void TZoomBox::HideHandles()
{
    for (QFrame* h : m_handles) h->hide();
}

void TZoomBox::dragBy(Handle h, int dx, int dy)
{
    const Moves m = movesOf(h);
    int l = m_current.left(), t = m_current.top(), r = l + m_current.width(), b = t + m_current.height();
    if (m.left) l += dx;
    if (m.right) r += dx;
    if (m.top) t += dy;
    if (m.bottom) b += dy;
    // The moved edge goes back to the limit's distance from the fixed one.
    const auto limit = [](int& moved, int fixed, int size, int lo, int hi, bool movedIsLow) {
        if (size < lo) moved = movedIsLow ? fixed - lo : fixed + lo;
        else if (size > hi) moved = movedIsLow ? fixed - hi : fixed + hi;
    };
    // No handle moves both edges of a pair, so the other edge is still where it was. With edges 0
    // and 100 and a minimum of 5, dragging the left by 98 leaves a size of 2, so it goes back to
    // 95. Dragging past the right edge gives a negative size and ends at 95 too.
    if (m.left) limit(l, r, r - l, MinWidth, MaxWidth, true);
    if (m.right) limit(r, l, r - l, MinWidth, MaxWidth, false);
    if (m.top) limit(t, b, b - t, MinHeight, MaxHeight, true);
    if (m.bottom) limit(b, t, b - t, MinHeight, MaxHeight, false);
    SetCurrentRect(QRect(l, t, r - l, b - t));
}

bool TZoomBox::eventFilter(QObject* watched, QEvent* event)
{
    int index = -1;
    for (int i = 0; i < 8; ++i)
        if (m_handles[size_t(i)] == watched) index = i;
    if (index < 0) return QObject::eventFilter(watched, event);
    // Null for events that are not mouse events; only the three mouse cases below use it.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // In the handle's own coordinates. Pressed at x 3 and moved to 13, the step is 10; the
        // handle then follows, so the same pointer position reads 3 again and adds nothing. At a
        // limit the handle stays behind, and the rest of the distance remains until the pointer
        // comes back.
        m_press = mouse->position().toPoint();
        // Locked is looked at only here, so locking during a drag does not stop it.
        if (mouse->button() == Qt::LeftButton && !Locked) {
            m_dragging = true;
            m_outline->show();
            m_outline->raise();
        }
        // Consumed even when no drag starts, so the event goes no further.
        return true;
    case QEvent::MouseMove:
        // The handle moves with its edges: each event adds the step since the last one.
        if (m_dragging) dragBy(Handle(index), mouse->position().toPoint().x() - m_press.x(), mouse->position().toPoint().y() - m_press.y());
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton && m_dragging) {
            m_dragging = false;
            m_outline->hide();
            // The drag is already over and the outline hidden when the callback runs. A click
            // without movement reports the unchanged rectangle too.
            if (OnChange) OnChange(m_current);
        }
        return true;
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace orvia
