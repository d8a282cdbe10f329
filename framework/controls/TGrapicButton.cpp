/*
 * Paints a clickable picture with a caption from two pixmaps, the one given and a copy framed in
 * blue. Mouse events change the state through setState(), which asks for a repaint; paintEvent()
 * then picks pixmap, text colour and text position from that state and the selection.
 */
#include "framework/controls/TGrapicButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvia {

QPixmap TGrapicButton::DefaultPicture()
{
    QPixmap p(220, 32);
    p.fill(QColor(246, 248, 252));
    QPainter painter(&p);
    painter.setPen(QColor(200, 206, 222));
    painter.drawRect(0, 0, p.width() - 1, p.height() - 1);
    painter.setBrush(QColor(79, 87, 138));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(6, 10, 11, 11));
    return p;
}

TGrapicButton::TGrapicButton(QWidget* parent) : QWidget(parent)
{
    QFont f(QStringLiteral("宋体"), 10);
    f.setBold(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void TGrapicButton::SetGraphic(const QPixmap& picture)
{
    m_normal = picture;
    m_hot = picture.copy();
    QPainter p(&m_hot);
    p.setPen(QColor(0, 0, 255));
    p.drawRect(0, 0, m_hot.width() - 1, m_hot.height() - 1);
    setFixedSize(picture.size());
}

void TGrapicButton::SetSelected(bool value)
{
    m_selected = value;
    // Back to state 0, so a newly selected button turns red at once, even under the pointer.
    setState(0);
}

void TGrapicButton::SetButtonText(const QString& text)
{
    m_text = text;
    update();
}

void TGrapicButton::setState(int state)
{
    m_state = state;
    update();
}

void TGrapicButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool hot = m_state != 0 || m_selected;
    p.drawPixmap(0, 0, hot ? m_hot : m_normal);
    // The pointer outranks the selection: a selected button is blue while hot or pressed.
    QColor colour = m_state != 0 ? QColor(0, 0, 255) : m_selected ? QColor(255, 0, 0) : QColor(0, 0, 0);
    // 23 clears the dot of DefaultPicture(). At height 32, y is 10; hot text moves to 24, 9.
    int x = 23, y = int(std::lround((height() - 12) / 2.0));
    if (m_state == 1) {
        ++x;
        --y;
    }
    p.setPen(colour);
    p.drawText(QRect(x, y, width() - x, 14), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

void TGrapicButton::enterEvent(QEnterEvent*) { setState(1); }
void TGrapicButton::leaveEvent(QEvent*) { setState(0); }
void TGrapicButton::mousePressEvent(QMouseEvent*) { setState(2); }

void TGrapicButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    setState(inside ? 1 : 0);
    if (inside) emit clicked();
}

} // namespace orvia
