/*
 * Draws a rounded gradient button and turns mouse events into the two callbacks its owner sets.
 * Entering and leaving flip the hover flag and ask for a repaint, where the flag picks the
 * gradient's colours.
 */
#include "app/desktop/TSubSysLabel.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace orvia {

TSubSysLabel::TSubSysLabel(QWidget* parent, const QString& nodeNo, const QString& nodeName, const QString& parentNo)
    : QWidget(parent), m_nodeNo(nodeNo), m_nodeName(nodeName), m_parentNo(parentNo)
{
    setObjectName(QStringLiteral("SubSys") + nodeNo);
    QFont f = font();
    f.setPointSize(11);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
    setToolTip(nodeName);
}

int TSubSysLabel::NaturalWidth() const { return fontMetrics().horizontalAdvance(m_nodeName) + 30; }

void TSubSysLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on pixel centres and keeps it inside the
    // widget.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0, m_hover ? QColor(233, 240, 255) : QColor(250, 252, 255));
    fill.setColorAt(1, m_hover ? QColor(165, 195, 240) : QColor(198, 211, 239));
    p.setPen(QColor(155, 177, 214));
    p.setBrush(fill);
    p.drawRoundedRect(face, 6, 6);
    p.setPen(QColor(29, 63, 122));
    p.drawText(rect(), Qt::AlignCenter, m_nodeName);
}

void TSubSysLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the face cancels the click. Qt delivers a double click as press, release,
    // double click, release, so OnClick also runs around OnDblClick.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick(*this);
}

void TSubSysLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnDblClick) OnDblClick(*this);
}

void TSubSysLabel::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void TSubSysLabel::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

} // namespace orvia
