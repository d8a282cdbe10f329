/*
 * Replaces the tab bar's painting with a flat fill and a caption for each tab, the fill first
 * because it would otherwise cover the text.
 */
#include "framework/forms/input/TDetailPageControl.h"

#include <QPainter>

namespace orvia {

void TDetailTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        // The fill reaches 2 pixels below the tab, over the page's edge.
        const QRect tab = tabRect(i).adjusted(0, 0, 0, 2);
        painter.fillRect(tab, i == currentIndex() ? ActiveColor() : InactiveColor());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(tab.adjusted(5, 5, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, tabText(i));
    }
}

TDetailPageControl::TDetailPageControl(QWidget* parent) : QTabWidget(parent)
{
    // DetailTabBar casts the tab bar to this class without a check, so no other bar may be
    // installed later.
    setTabBar(new TDetailTabBar(this));
}

} // namespace orvia
