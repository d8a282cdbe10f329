#include "modules/help/THelpLabel.h"

#include <QMouseEvent>

namespace orvia::help {

THelpLabel::THelpLabel(QWidget* parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("color: blue;"));
    setAttribute(Qt::WA_Hover);
}

void THelpLabel::SetInUse(bool inUse)
{
    m_inUse = inUse;
    if (!inUse && !text().endsWith(QStringLiteral("(已停用)"))) setText(text() + QStringLiteral("(已停用)"));
}

void THelpLabel::enterEvent(QEnterEvent* event)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void THelpLabel::leaveEvent(QEvent* event)
{
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
    unsetCursor();
    QLabel::leaveEvent(event);
}

void THelpLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked(this);
}

void THelpLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClicked(this);
}

} // namespace orvia::help
