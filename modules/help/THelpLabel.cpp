/*
 * Turns a plain label into a link: hovering underlines it, left clicks are reported with the label
 * itself, and its tool tip is shown by its own event handler to control how long it stays.
 */
#include "modules/help/THelpLabel.h"

#include "platform/ui/Look.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace orvia::help {

THelpLabel::THelpLabel(QWidget* parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("color: blue;"));
    setAttribute(Qt::WA_Hover);
}

void THelpLabel::SetInUse(bool inUse)
{
    m_inUse = inUse;
    // The suffix is added to the caption present now, so the caption must be set first; the check
    // keeps repeated calls from adding it twice.
    if (!inUse && !text().endsWith(QStringLiteral("(已停用)"))) setText(text() + QStringLiteral("(已停用)"));
}

// Wrapped with the current font, so a later font change needs the hint set again.
void THelpLabel::SetHint(const QString& text) { setToolTip(WrappedHint(text, HintWidth, font())); }

bool THelpLabel::event(QEvent* event)
{
    // A help text is read at leisure: up for 100 seconds, not the usual few.
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTip(), this, rect(), 100000);
        return true;
    }
    return QLabel::event(event);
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
    // Qt also delivers the releases of both presses, so clicked is emitted before and after this
    // signal.
    if (event->button() == Qt::LeftButton) emit doubleClicked(this);
}

} // namespace orvia::help
