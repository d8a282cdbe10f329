/*
 * Keeps the open or folded state apart from the remembered full height and turns both into widget
 * sizes. The button, a double-click on the title and SetExpanded all end in DoExpand, which
 * switches the state and has applyHeight set the size. resizeEvent works the other way and takes a
 * new size of the open panel as its full height; m_applying keeps the two directions apart. The
 * title is no child widget: paintEvent draws it, and placeButtons lays the two controls over it.
 */
#include "framework/controls/TvqFoldingPanel.h"

#include "platform/ui/style/StyleColours.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QToolButton>

namespace orvia {

TvqFoldingPanel::TvqFoldingPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("vqFoldingPanel"));
    m_panelHeight = height();
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("ButtonForExpand"));
    m_button->setFixedSize(15, 15);
    m_button->setAutoRaise(true);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, [this] { DoExpand(!m_expanded); });
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("TitleCheck"));
    m_check->setFixedSize(15, 15);
    m_check->hide();
    // clicked, unlike toggled, stays silent when code calls setChecked, so PanelCheck reports
    // clicks and not a state set by the program.
    connect(m_check, &QCheckBox::clicked, this, [this](bool on) { emit PanelCheck(on); });
    updateMargins();
    placeButtons();
}

void TvqFoldingPanel::SetTitleHeight(int height)
{
    m_titleHeight = std::max(0, height);
    updateMargins();
    placeButtons();
}

void TvqFoldingPanel::SetTitleColor(const QColor& colour)
{
    if (colour == m_titleColor) return;
    m_titleColor = colour;
    update();
}

void TvqFoldingPanel::SetTitleText(const QString& text)
{
    if (text == m_titleText) return;
    m_titleText = text;
    update();
}

// While folded, the height is only stored and the next unfolding applies it; an open panel takes
// it at once.
void TvqFoldingPanel::SetPanelHeight(int height)
{
    if (height == m_panelHeight) return;
    m_panelHeight = height;
    if (m_expanded) applyHeight(height);
    update();
}

// The test for a change sits here because DoExpand has none: calling that with the current state
// sends its signals again.
void TvqFoldingPanel::SetExpanded(bool expanded)
{
    if (expanded != m_expanded) DoExpand(expanded);
}

void TvqFoldingPanel::SetButtonVisible(bool visible)
{
    m_buttonVisible = visible;
    m_button->setVisible(visible);
    update();
}

void TvqFoldingPanel::SetTitleVisible(bool visible)
{
    m_titleVisible = visible;
    updateMargins();
}

void TvqFoldingPanel::SetButtonOnLeft(bool onLeft)
{
    m_buttonOnLeft = onLeft;
    placeButtons();
}

void TvqFoldingPanel::SetShowCheck(bool show)
{
    IfShowCheck = show;
    m_check->setVisible(show);
    placeButtons();
}

int TvqFoldingPanel::TitleTextLeft() const { return m_buttonVisible && m_buttonOnLeft ? 30 : 10; }

void TvqFoldingPanel::updateMargins()
{
    // Child controls never cover the title strip.
    setContentsMargins(0, m_titleVisible ? m_titleHeight : 0, 0, 0);
}

// Centres both controls in the title: a title of 25 leaves 5 pixels above the 15-pixel button.
// Positions on the right depend on width(), so resizeEvent calls this too.
void TvqFoldingPanel::placeButtons()
{
    const int inset = frameWidth();
    const int top = inset + (m_titleHeight - m_button->height()) / 2;
    m_button->move(m_buttonOnLeft ? inset + 3 : width() - 20, top);
    m_check->move(width() - 20, inset + (m_titleHeight - m_check->height()) / 2);
    update();
}

void TvqFoldingPanel::applyHeight(int h)
{
    // Stops resizeEvent from storing the sizes passed through below as the panel's full height.
    m_applying = true;
    // DoExpand must have set m_expanded before this. An open panel first gets its limits loosened,
    // since the fixed height left by folding would clamp the new size.
    if (m_expanded) {
        setMinimumHeight(FoldedHeight());
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(h);
    }
    // In a splitter the splitter owns the heights: give the difference to
    // the next pane (or take it from it).
    if (auto* splitter = qobject_cast<QSplitter*>(parentWidget()); splitter && splitter->orientation() == Qt::Vertical) {
        QList<int> s = splitter->sizes();
        const int i = splitter->indexOf(this);
        if (i >= 0 && s.size() > 1) {
            // The last pane has no next one and trades with the one before it. The sum stays the
            // same: sizes 100 and 200 with h = 25 become 25 and 275. s[i] is read for the
            // difference before it is overwritten.
            const int j = i + 1 < s.size() ? i + 1 : i - 1;
            s[j] += s[i] - h;
            s[i] = h;
            splitter->setSizes(s);
        }
    } else {
        resize(width(), h);
    }
    m_applying = false;
}

void TvqFoldingPanel::DoExpand(bool expanded)
{
    // Listeners and DealExpandEvent run while Expanded() and the size are still the old ones.
    // Folding leaves m_panelHeight alone, so a panel of 200 goes to its title and later back to
    // 200.
    emit BeforeExpand(m_expanded);
    if (DealExpandEvent) DealExpandEvent();
    m_expanded = expanded;
    applyHeight(expanded ? m_panelHeight : FoldedHeight());
    m_button->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    emit Expand(expanded);
}

void TvqFoldingPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // An open panel remembers the height it is given; one made smaller than
    // its title plus 10 pixels snaps to the title (outside a splitter or a
    // layout, which keep their own heights).
    if (m_expanded && !m_applying) {
        // With a title of 25 and no frame, 36 is remembered and 35 snaps to 25. The snap leaves
        // m_expanded true and m_panelHeight at the last height stored; the resize event it causes
        // asks for the same size again and so ends there.
        if (height() > FoldedHeight() + 10)
            m_panelHeight = height();
        else if (!qobject_cast<QSplitter*>(parentWidget()) && !(parentWidget() && parentWidget()->layout()))
            resize(width(), FoldedHeight());
    }
    placeButtons();
}

void TvqFoldingPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.x() > m_button->width() && pos.y() < m_titleHeight) DoExpand(!m_expanded);
    QFrame::mouseDoubleClickEvent(event);
}

void TvqFoldingPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_titleVisible) return;
    QPainter p(this);
    const int inset = frameWidth();
    const QRect title(inset, inset, width() - 2 * inset, m_titleHeight);
    p.fillRect(title, m_titleColor);
    // A 3-D frame round the title: blue above and left, light grey below and right.
    p.setPen(frameBlue());
    p.drawLine(title.topLeft(), title.topRight());
    p.drawLine(title.topLeft(), title.bottomLeft());
    // Drawn after the blue lines, so the two corners they share, top right and bottom left, end up
    // grey.
    p.setPen(lineGrey());
    p.drawLine(title.bottomLeft(), title.bottomRight());
    p.drawLine(title.topRight(), title.bottomRight());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    const int textTop = title.top() + (m_titleHeight - fm.height()) / 2;
    // The 22 pixels taken off the right keep the text clear of a control placed at width() - 20.
    p.drawText(QRect(title.left() + TitleTextLeft(), textTop, title.width() - TitleTextLeft() - 22, fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_titleText);
}

} // namespace orvia
