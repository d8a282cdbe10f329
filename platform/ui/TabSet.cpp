/*
 * Scrolls a tab bar by whole tabs: the bar keeps its full width inside a clipping widget and is
 * shifted left until tab m_first lies at the edge. Adding, removing, scrolling and resizing all
 * end in layoutStrip, which corrects m_first and then places the bar and the arrows.
 */
#include "platform/ui/TabSet.h"

#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace orvia {

TTabSet::TTabSet(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bar lies at its full width inside a clipping window and is moved sideways.
    m_clip = new QWidget(this);
    m_tabs = new QTabBar(m_clip);
    // With no scroll buttons, stretching or shortened texts, the tabs keep their natural widths
    // and the strip alone does the scrolling.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setExpanding(false);
    m_tabs->setElideMode(Qt::ElideNone);
    for (QToolButton** button : {&m_left, &m_right}) {
        *button = new QToolButton(this);
        (*button)->setArrowType(button == &m_left ? Qt::LeftArrow : Qt::RightArrow);
        (*button)->setAutoRaise(true);
    }
    m_left->setObjectName(QStringLiteral("TabSetLeft"));
    m_right->setObjectName(QStringLiteral("TabSetRight"));
    connect(m_left, &QToolButton::clicked, this, [this] { SetFirstIndex(m_first - 1); });
    connect(m_right, &QToolButton::clicked, this, [this] { SetFirstIndex(m_first + 1); });
    layoutStrip();
}

int TTabSet::AddTab(const QString& text)
{
    const int index = m_tabs->addTab(text);
    layoutStrip();
    return index;
}

void TTabSet::RemoveTab(int index)
{
    m_tabs->removeTab(index);
    layoutStrip();
}

void TTabSet::SetFirstIndex(int index)
{
    m_first = index;
    layoutStrip();
}

int TTabSet::arrowWidth() const { return m_left->sizeHint().width(); }

int TTabSet::viewWidth() const
{
    // Room for both arrows goes as soon as the tabs are too wide: with a strip of 300, tabs of 400
    // and arrows of 20, 260 remain.
    const bool overflow = m_tabs->sizeHint().width() > width();
    return std::max(0, width() - (overflow ? 2 * arrowWidth() : 0));
}

int TTabSet::VisibleTabs() const
{
    if (m_tabs->count() == 0)
        return 0;
    const int right = m_tabs->tabRect(m_first).left() + viewWidth();
    int shown = 0;
    // QRect::right() is the last pixel inside, so a tab 100 wide at 0 has right 99 and just fits a
    // view of 100.
    for (int i = m_first; i < m_tabs->count() && m_tabs->tabRect(i).right() < right; ++i)
        ++shown;
    return shown;
}

void TTabSet::EnsureVisible(int index)
{
    if (index < 0 || index >= m_tabs->count())
        return;
    int first = std::min(m_first, index);
    // Drops tabs on the left one by one until the wanted tab fits, stopping at that tab itself if
    // it is too wide.
    while (first < index && m_tabs->tabRect(index).right() - m_tabs->tabRect(first).left() >= viewWidth())
        ++first;
    SetFirstIndex(first);
}

QSize TTabSet::sizeHint() const { return m_tabs->sizeHint(); }

QSize TTabSet::minimumSizeHint() const { return {2 * arrowWidth() + 20, m_tabs->sizeHint().height()}; }

void TTabSet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStrip();
}

void TTabSet::layoutStrip()
{
    // Removing tabs can leave m_first past the end; with no tabs it becomes 0.
    m_first = std::clamp(m_first, 0, std::max(int(m_tabs->count()) - 1, 0));
    const QSize full = m_tabs->sizeHint();
    const int view = viewWidth();
    const bool overflow = view < width();
    m_clip->setGeometry(0, 0, view, height());
    m_tabs->resize(std::max(full.width(), view), full.height());
    m_tabs->move(m_tabs->count() > 0 ? -m_tabs->tabRect(m_first).left() : 0, 0);
    m_left->setGeometry(view, 0, arrowWidth(), height());
    m_right->setGeometry(view + arrowWidth(), 0, arrowWidth(), height());
    m_left->setVisible(overflow);
    m_right->setVisible(overflow);
    m_left->setEnabled(m_first > 0);
    // Stays enabled while the last tab is not wholly in sight.
    m_right->setEnabled(m_tabs->count() > 0 && m_tabs->tabRect(m_tabs->count() - 1).right() - m_tabs->tabRect(m_first).left() >= view);
    updateGeometry();
}

} // namespace orvia
