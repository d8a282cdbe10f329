#include "platform/ui/DrawnMenu.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>

namespace orvia {

void TDrawnMenu::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (QAction* a : actions()) {
        if (!a->isVisible()) continue;
        const QRect r = actionGeometry(a);
        if (r.isEmpty() || !event->rect().intersects(r)) continue;
        if (a->isSeparator()) {
            p.setPen(GreyColour());
            const int y = r.top() + r.height() / 2;
            p.drawLine(r.left(), y, r.right(), y);
            continue;
        }
        const bool highlighted = a == activeAction() && a->isEnabled();
        if (highlighted) {
            p.fillRect(r, HighlightColour());
            p.setPen(HighlightColour());
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        const QVariant help = a->property(HelpContextProperty);
        const bool black = highlighted || (a->isEnabled() && !(help.isValid() && help.toInt() == -1));
        p.setPen(black ? QColor(Qt::black) : GreyColour());
        p.setFont(a->font());
        QString caption = a->text();
        caption.remove(u'&');
        p.drawText(r.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    }
}

} // namespace orvia
