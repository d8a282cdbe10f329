/*
 * Paints tab bars, and the page area of tab widgets, by filtering their paint events. The Create
 * functions give a control one TTabControlStyle; attach() installs the filters and starts the
 * record of visited tabs, and paintBar then picks one of three painters by m_style. Each painter
 * draws the active tab after the others, so that it lies on top, and takes caption colours from
 * CaptionColour. Code that serves both a tab widget and a bare tab bar tests m_control to tell
 * them apart.
 */
#include "platform/ui/style/TTabControlStyle.h"

#include "platform/ui/Components.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

namespace orvia {

TTabControlStyle::TTabControlStyle(QTabWidget* control, const TTabColours& colours, TTabStyle style)
    : QObject(control), m_control(control), m_bar(control->tabBar()), m_colours(colours), m_style(style)
{
    attach();
}

TTabControlStyle::TTabControlStyle(QTabBar* tabSet, const TTabColours& colours)
    : QObject(tabSet), m_bar(tabSet), m_colours(colours), m_style(TabSet)
{
    attach();
}

void TTabControlStyle::attach()
{
    setObjectName(QStringLiteral("TabControlStyle"));
    QObject* control = m_control ? static_cast<QObject*>(m_control) : m_bar;
    // The control's tooltip holds one hint per tab: "One|Two" gives "One" to tab 0 and "Two" to
    // tab 1. A tooltip without a bar is a single piece and stays the control's own. Spare hints
    // are ignored, and tabs beyond the last hint keep their tooltips.
    m_hints = static_cast<QWidget*>(control)->toolTip().split(QLatin1Char('|'));
    if (m_hints.size() > 1)
        for (int i = 0; i < m_bar->count() && i < m_hints.size(); ++i)
            m_bar->setTabToolTip(i, m_hints[i]);
    m_bar->setAttribute(Qt::WA_Hover);
    m_bar->setMouseTracking(true);
    if (m_style == FlatButtons) m_bar->setCursor(Qt::PointingHandCursor);
    m_bar->installEventFilter(this);
    if (m_control) m_control->installEventFilter(this);
    connect(m_bar, &QTabBar::currentChanged, this, [this] { noteCurrent(); });
    // The tab that is already current sends no signal, so it is noted by hand.
    noteCurrent();
    m_bar->update();
}

void TTabControlStyle::SetColours(const TTabColours& colours)
{
    m_colours = colours;
    m_bar->update();
    if (m_control) m_control->update();
}

void TTabControlStyle::noteCurrent()
{
    // Visits are kept by caption, not by index, so they survive a reordering of tabs. Tabs with
    // equal captions share one entry, and a renamed tab counts as new. The index is -1 when the
    // bar has no current tab.
    const int i = m_bar->currentIndex();
    if (i >= 0 && !m_visited.contains(m_bar->tabText(i))) m_visited << m_bar->tabText(i);
}

bool TTabControlStyle::IsVisited(int index) const
{
    const QObject* control = m_control ? static_cast<const QObject*>(m_control) : m_bar;
    // Visits matter only for a control with Tag 1; with another tag every tab counts as visited.
    return tagOf(control) != 1 || m_visited.contains(m_bar->tabText(index));
}

QColor TTabControlStyle::CaptionColour(int index) const
{
    const bool active = index == m_bar->currentIndex();
    switch (m_style) {
    case FlatButtons:
        if (active) return m_colours.activeText;
        return IsVisited(index) ? m_colours.inactiveText : QColor(128, 128, 128);
    case TabSet: return active ? QColor(Qt::red) : colourFromBgr(0x7F7F7F);
    case Tabs: break;
    }
    // Tabs leaves the switch to get here; the other two styles have returned by now.
    return active ? m_bar->palette().color(QPalette::WindowText) : darkenColour(m_colours.inactiveTab, 340);
}

int TTabControlStyle::hotTab() const
{
    // -1 matches no tab, so paintFlatTabs makes no caption bold; tabAt() gives the same value
    // where there is no tab.
    if (!m_bar->underMouse()) return -1;
    return m_bar->tabAt(m_bar->mapFromGlobal(QCursor::pos()));
}

bool TTabControlStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar && event->type() == QEvent::Paint) {
        QPainter p(m_bar);
        paintBar(p);
        // Stops the bar's own paint handler, which would draw over the result.
        return true;
    }
    // Hovering changes which caption is bold. The event is not consumed, so the bar handles it as
    // well.
    if (watched == m_bar && (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverLeave))
        m_bar->update();
    if (watched == m_control && event->type() == QEvent::Paint) {
        // The page area in the page colour, framed in the border colour.
        QPainter p(m_control);
        QStyleOptionTabWidgetFrame option;
        option.initFrom(m_control);
        QRect pane = m_control->rect();
        // The bar's geometry is in the tab widget's coordinates: a bar on rows 0 to 27 puts the
        // top of the page on row 28.
        pane.setTop(m_bar->geometry().bottom() + 1);
        p.fillRect(pane, m_colours.page);
        p.setPen(m_colours.border);
        p.drawRect(pane.adjusted(0, 0, -1, -1));
        return true;
    }
    return false;
}

void TTabControlStyle::paintBar(QPainter& p)
{
    switch (m_style) {
    case Tabs: paintCardTabs(p); break;
    case FlatButtons: paintFlatTabs(p); break;
    case TabSet: paintTabSet(p); break;
    }
}

void TTabControlStyle::drawCardTab(QPainter& p, int index, bool active)
{
    const QRect r = m_bar->count() > 1 ? m_bar->tabRect(index) : QRect(0, 0, m_bar->width(), m_bar->height());
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom() + 1;
    // The slant of the right side is as wide as the tab is high. With l = 0, t = 0, rt = 79 and b
    // = 24 the top edge ends at 67 and the bottom edge at 91, 12 pixels into the next tab. With
    // one tab k is 0 and the shape is a plain rectangle.
    const int k = m_bar->count() > 1 ? b - t : 0;
    const QColor base = active ? m_colours.page : m_colours.inactiveTab;
    const QPolygon shape{{l, t}, {rt - k / 2, t}, {rt + k / 2, b}, {l, b}};
    p.save();
    QPainterPath clip;
    clip.addPolygon(shape);
    // The rows below are drawn at full width; the clip cuts them off at the slant.
    p.setClipPath(clip);
    // Light at the top; the active tab plain in its middle and a little lighter at the bottom.
    const int m = t + (b - t) / 2;
    // With t = 0 and b = 24 an inactive tab passes 24 for the top row and 0 for the bottom one, a
    // mirrored count that puts the light end on top. An active tab goes from 12 down to 0 at m =
    // 12, then from 13 up to 24 with the smaller amount 50.
    for (int y = t; y <= b; ++y) {
        int e;
        if (!active)
            e = gradientStep(b - y + t, t, b, 130);
        else if (y <= m)
            e = gradientStep(m - y + t, t, m, 130);
        else
            e = gradientStep(y, m, b, 50);
        p.setPen(lightenColour(base, e));
        p.drawLine(l, y, rt + k / 2, y);
    }
    // Lifts the clip before the outline and the caption are drawn.
    p.restore();
    if (m_bar->count() > 1) {
        p.setPen(active ? m_colours.border : m_colours.inactiveBorder);
        // Open at the bottom, where paintCardTabs draws one line along the whole bar.
        p.drawPolyline(QPolygon{{l, b}, {l, t}, {rt - k / 2, t}, {rt + k / 2, b}});
    }
    QFont f = m_bar->font();
    p.setFont(f);
    p.setPen(CaptionColour(index));
    // An inactive caption sits 2 pixels lower and further right than an active one, which makes
    // the active tab look raised.
    p.drawText(r.translated(active ? 3 : 5, active ? 0 : 2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QStringLiteral(" ") + m_bar->tabText(index));
}

void TTabControlStyle::paintCardTabs(QPainter& p)
{
    // The strip behind the tabs.
    p.fillRect(m_bar->rect(), verticalGradient(m_bar->height(), lightenColour(m_colours.background, 60),
                                               m_colours.background));
    const int active = m_bar->currentIndex();
    // From last to first, so the slanted right side of each tab lies over the start of the tab
    // after it.
    for (int i = m_bar->count() - 1; i >= 0; --i)
        if (i != active && m_bar->isTabVisible(i)) drawCardTab(p, i, false);
    // A single tab shows no active tab, only the strip.
    if (m_bar->count() > 1 && active >= 0) drawCardTab(p, active, true);
    // Drawn last, because the tabs reach down over this row.
    p.setPen(m_colours.border);
    p.drawLine(0, m_bar->height() - 1, m_bar->width(), m_bar->height() - 1);
}

void TTabControlStyle::paintFlatTabs(QPainter& p)
{
    p.fillRect(m_bar->rect(), m_colours.background);
    p.setPen(m_colours.border);
    p.drawRect(m_bar->rect().adjusted(0, 0, -1, -1));
    const int active = m_bar->currentIndex();
    const int hot = hotTab();
    auto draw = [&](int i) {
        // One row less at top and bottom leaves the bar's border visible.
        const QRect r = m_bar->tabRect(i).adjusted(0, 1, 0, -1);
        p.fillRect(r, i == active ? QColor(Qt::white) : m_colours.background);
        p.setPen(m_colours.separator);
        // Separators leave out a quarter of the height at each end: for a height of 24 they start
        // 6 below the top and stop 6 above the bottom.
        const int q = r.height() / 4;
        p.drawLine(r.right(), r.top() + q, r.right(), r.bottom() - q);
        // The first tab's left line would lie beside the bar's border, so it is drawn only when
        // the two colours differ.
        if (i > 0 || m_colours.separator != m_colours.border) p.drawLine(r.left(), r.top() + q, r.left(), r.bottom() - q);
        QFont f = m_bar->font();
        f.setBold(i == hot);
        p.setFont(f);
        p.setPen(CaptionColour(i));
        p.drawText(r.translated(0, 2), Qt::AlignCenter | Qt::TextSingleLine, m_bar->tabText(i));
    };
    for (int i = m_bar->count() - 1; i >= 0; --i)
        if (i != active && m_bar->isTabVisible(i)) draw(i);
    if (active >= 0) draw(active);
}

void TTabControlStyle::paintTabSet(QPainter& p)
{
    p.fillRect(m_bar->rect(), verticalGradient(m_bar->height(), lightenColour(m_colours.background, 40),
                                               m_colours.background));
    const int active = m_bar->currentIndex();
    auto draw = [&](int i, bool isActive) {
        const QRect r = m_bar->tabRect(i);
        // These tabs hang from the top edge and narrow downwards by 7 pixels on each side. A tab
        // spanning columns 0 to 79 with its bottom on row 23 has l = 7, rt = 72 and b = 21: the
        // top edge runs from 0 to 79, the bottom edge from 7 to 72 on row 23.
        const int l = r.left() + 7, rt = r.right() - 7, T = 0, b = r.bottom() - 2;
        const QPolygon shape{{l - 7, T}, {rt + 7, T}, {rt, b + 2}, {l, b + 2}};
        p.save();
        QPainterPath clip;
        clip.addPolygon(shape);
        p.setClipPath(clip);
        const QColor base = isActive ? m_colours.page : m_colours.inactiveTab;
        for (int y = T; y <= b + 2; ++y) {
            // The count falls from b + 2 at the top row to 0 at the bottom, so an inactive tab is
            // lightest on top; the active one is plain in the page colour.
            p.setPen(isActive ? base : lightenColour(base, gradientStep(b + 2 - y, 0, b + 2 - T, 130)));
            p.drawLine(l - 7, y, rt + 7, y);
        }
        p.restore();
        p.setPen(isActive ? m_colours.border : m_colours.inactiveBorder);
        p.drawPolyline(QPolygon{{rt + 7, T}, {rt, b + 2}, {l, b + 2}, {l - 7, T}});
        if (isActive) {
            // The top line runs from both sides of the active tab to the ends of the bar and
            // leaves a gap above it, so the tab opens upwards.
            p.drawLine(rt + 7, T, m_bar->width(), T);
            p.drawLine(0, T, l - 7, T);
        }
        QFont f = m_bar->font();
        f.setBold(isActive);
        p.setFont(f);
        p.setPen(CaptionColour(i));
        p.drawText(r.translated(3, 1), Qt::AlignCenter | Qt::TextSingleLine, m_bar->tabText(i));
    };
    for (int i = m_bar->count() - 1; i >= 0; --i)
        if (i != active && m_bar->isTabVisible(i)) draw(i, false);
    // Has to come last, as its top line crosses the tabs beside it.
    if (active >= 0 && m_bar->isTabVisible(active)) draw(active, true);
}

TTabControlStyle* tabStyleOf(const QObject* control)
{
    // Relies on a style being the child of its control. Searching direct children only keeps the
    // style of a tab widget nested in a page from being taken for this one.
    if (!control) return nullptr;
    if (auto* w = qobject_cast<const QTabWidget*>(control))
        return w->findChild<TTabControlStyle*>(QString(), Qt::FindDirectChildrenOnly);
    return control->findChild<TTabControlStyle*>(QString(), Qt::FindDirectChildrenOnly);
}

TTabControlStyle* CreateTabControlStyleEx(QTabWidget* control, const TTabColours& colours,
                                          TTabControlStyle::TTabStyle style)
{
    if (!control) return nullptr;
    // The existing style is returned as it is: the colours and style passed in are not applied to
    // it. SetColours changes the colours later.
    if (TTabControlStyle* existing = tabStyleOf(control)) return existing;
    // Tabs at the side are left to the control itself.
    if (control->tabPosition() == QTabWidget::West || control->tabPosition() == QTabWidget::East) return nullptr;
    return new TTabControlStyle(control, colours, style); // a child of the control
}

TTabControlStyle* CreateTabControlStyle(QTabWidget* control, const TTabColours& colours)
{
    if (!control) return nullptr;
    // Document mode selects the flat look.
    return CreateTabControlStyleEx(control, colours,
                                   control->documentMode() ? TTabControlStyle::FlatButtons : TTabControlStyle::Tabs);
}

void SetTabControlStyles(QWidget* form, const TTabColours& colours)
{
    if (!form) return;
    // Includes tab widgets nested in the pages of others. Those styled earlier keep their colours.
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) CreateTabControlStyle(tabs, colours);
}

TTabControlStyle* CreateTabSetStyle(QTabBar* tabSet, const TTabColours& colours)
{
    if (!tabSet) return nullptr;
    if (TTabControlStyle* existing = tabStyleOf(tabSet)) return existing;
    return new TTabControlStyle(tabSet, colours);
}

} // namespace orvia
