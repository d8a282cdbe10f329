/*
 * Draws a small report sign at the end of a menu entry and ties its hover look to that entry. The
 * picture label fills the marker and receives the mouse, so its events are filtered here. Entering
 * shows four border lines and paints the entry as pointed at, leaving undoes both, and moves run
 * OnImageMove.
 */
#include "framework/controls/TMyImageEx.h"

#include "framework/controls/TMenuObject.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace orvia {

namespace {
// A sheet with ruled lines: the entry holds reports of its own.
QPixmap markerPicture()
{
    QPixmap p(TMyImageEx::MarkerWidth - 2, TMyImageEx::MarkerHeight - 2);
    p.fill(Qt::white);
    QPainter painter(&p);
    painter.setPen(QColor(0x50, 0x6e, 0xaa));
    painter.drawRect(4, 1, 9, 9);
    for (int y = 3; y <= 7; y += 2) painter.drawLine(6, y, 11, y);
    return p;
}
} // namespace

TMyImageEx::TMyImageEx(TMenuObject* entry) : QFrame(entry), m_entry(entry)
{
    setObjectName(QStringLiteral("ReportMarker"));
    // The marker is still hidden, so Qt delivers the resize event when it is shown, by which time
    // the label and lines exist.
    resize(MarkerWidth, MarkerHeight);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("MarkerImage"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setPixmap(markerPicture());
    m_image->setAutoFillBackground(true);
    // Lets moves without a held button reach the filter, which OnImageMove depends on.
    m_image->setMouseTracking(true);
    m_image->installEventFilter(this);
    for (QFrame*& line : m_lines) {
        line = new QFrame(this);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        line->setPalette(p);
        line->hide();
    }
    setToolTip(QStringLiteral("显示自定义报表"));
    m_image->setToolTip(toolTip());
}

// Asks relative to the marker, so the answer holds even while the entry or its page is hidden.
bool TMyImageEx::FrameShown() const { return m_lines[0]->isVisibleTo(this); }

void TMyImageEx::showFrame(bool shown)
{
    for (QFrame* line : m_lines) {
        line->setVisible(shown);
        line->raise();
    }
}

void TMyImageEx::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_image->setGeometry(rect());
    const int w = width(), h = height();
    m_lines[0]->setGeometry(0, 0, w, 1);
    m_lines[1]->setGeometry(0, 0, 1, h);
    m_lines[2]->setGeometry(w - 1, 0, 1, h);
    m_lines[3]->setGeometry(0, h - 1, w, 1);
}

bool TMyImageEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_image) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        showFrame(true);
        // When the pointer comes from the entry's label, that label's Leave has just painted the
        // entry at rest, so it is painted again.
        m_entry->PaintHover();
        break;
    case QEvent::Leave:
        showFrame(false);
        m_entry->PaintRest();
        break;
    case QEvent::MouseMove:
        if (OnImageMove) {
            const auto handler = OnImageMove;
            handler();
        }
        break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia
