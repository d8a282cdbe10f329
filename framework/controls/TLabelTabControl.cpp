/*
 * Draws a list of texts as clickable labels with separators between them, wrapped into rows of the
 * control's own height. Build turns Items into child labels, and Arrange then gives each one a row
 * and a position; rows after the first lie below the visible area until NextRow and a timer slide
 * them up. Mouse events of the options arrive through an event filter, which changes their state,
 * repaints them and calls the owner's callbacks. Items, SeparatorText and TabStyle are plain
 * fields, so a change of texts or separators needs another Build.
 */
#include "framework/controls/TLabelTabControl.h"

#include <QEvent>
#include <QToolButton>

namespace orvia {

namespace {
const char* const kRow = "labelRow";
const char* const kSeparator = "separator";
const char* const kSpacer = "spacer";
} // namespace

TLabelOption::TLabelOption(int index, const QString& text, QWidget* parent) : QLabel(text, parent), Index(index)
{
    setObjectName(QStringLiteral("LabelOption%1").arg(index));
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // Measured in the label's font at creation and not when bold comes or goes, so hovering never
    // shifts the neighbouring options.
    NaturalWidth = fontMetrics().horizontalAdvance(text);
}

TLabelTabControl::TLabelTabControl(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LabelTabControl"));
    m_more = new QToolButton(this);
    m_more->setObjectName(QStringLiteral("MoreButton"));
    m_more->setToolTip(QStringLiteral("显示更多选项"));
    m_more->setArrowType(Qt::DownArrow);
    m_more->setAutoRaise(true);
    m_more->setFixedSize(16, 16);
    m_more->hide();
    connect(m_more, &QToolButton::clicked, this, &TLabelTabControl::NextRow);
    m_slide.setInterval(1);
    connect(&m_slide, &QTimer::timeout, this, &TLabelTabControl::slideStep);
}

// Arranging again also goes back to the first row.
void TLabelTabControl::SetSpacing(int spacing)
{
    m_spacing = spacing;
    Arrange();
}

QList<TLabelOption*> TLabelTabControl::Options() const
{
    QList<TLabelOption*> out;
    for (QLabel* l : m_children)
        if (auto* o = qobject_cast<TLabelOption*>(l)) out << o;
    return out;
}

// Empties Items as well, whereas Build keeps them. Both delete the labels, so option pointers
// obtained earlier must not be used afterwards.
void TLabelTabControl::ClearItems()
{
    for (QLabel* l : m_children) delete l;
    m_children.clear();
    Items.clear();
    m_page = m_rowCount = 0;
    m_more->hide();
}

// Adds three labels: a 3 pixel spacer, the separator and another spacer. With `outer`, at either
// end of the row, the separator text is left out; the thin line is drawn there only if
// SeparatorText is empty.
void TLabelTabControl::addSeparators(bool outer)
{
    auto add = [this](const QString& text, bool spacer) {
        auto* l = new QLabel(text, this);
        l->setProperty(spacer ? kSpacer : kSeparator, true);
        if (spacer) {
            l->setFixedWidth(3);
        } else if (SeparatorText.isEmpty()) {
            l->setFixedWidth(1);
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, TabStyle.SeparatorColor);
            l->setPalette(pal);
        } else {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, TabStyle.SeparatorColor);
            l->setPalette(pal);
            l->adjustSize();
        }
        l->show();
        m_children << l;
    };
    add(QString(), true);
    add(SeparatorText.isEmpty() || outer ? QString() : SeparatorText, false);
    add(QString(), true);
}

// The new options start unselected, so a selection has to be set after this call. Three items give
// 15 labels: the three options and four separator groups of three labels each.
void TLabelTabControl::Build()
{
    for (QLabel* l : m_children) delete l;
    m_children.clear();
    m_page = m_rowCount = 0;
    if (!Items.isEmpty()) m_page = m_rowCount = 1;
    for (int i = 0; i < Items.size(); ++i) {
        if (i == 0) addSeparators(true);
        auto* option = new TLabelOption(i, Items[i], this);
        option->installEventFilter(this);
        option->show();
        m_children << option;
        paintState(option);
        addSeparators(i == Items.size() - 1);
    }
    Arrange();
}

void TLabelTabControl::Arrange()
{
    if (m_children.isEmpty()) {
        m_more->hide();
        return;
    }
    m_page = 1;
    m_rowCount = 1;
    int x = 0;
    const int h = height();
    m_more->move(width() - m_more->width(), std::max(0, (h - 16) / 2));
    for (QLabel* l : m_children) {
        if (auto* o = qobject_cast<TLabelOption*>(l)) {
            const int w = o->NaturalWidth + m_spacing / 2;
            // Only options wrap; a separator stays on the row of the option before it. In a
            // control 200 wide, 184 pixels are usable beside the button: at x = 150 an option of
            // width 40 would end at 190, so it starts the next row at 0.
            if (width() - m_more->width() < x + w) {
                ++m_rowCount;
                x = 0;
            }
            o->setGeometry(x, (m_rowCount - 1) * h + 2, w, h - 4);
            o->Row = m_rowCount;
            // QRect::right() is the last pixel inside the rectangle, hence the 1 added.
            x = o->geometry().right() + 1;
        } else {
            const bool line = l->property(kSeparator).toBool() && SeparatorText.isEmpty();
            // A line is 8 pixels shorter than the row and centred: at height 30 it is 22 high and
            // starts at y = 4.
            const int lh = line ? h - 8 : l->sizeHint().height();
            l->setGeometry(x, (h - lh) / 2 + (m_rowCount - 1) * h, l->width(), lh);
            l->setProperty(kRow, m_rowCount);
            x += l->width();
        }
    }
    m_more->setVisible(m_rowCount >= 2);
    m_more->raise();
}

// Hovering takes precedence over selection. The font starts from the control's own each time, so
// bold from an earlier state does not linger.
void TLabelTabControl::paintState(TLabelOption* o)
{
    QPalette pal = o->palette();
    const QColor text = palette().color(QPalette::WindowText);
    QFont f = font();
    if (o->Hovered) {
        // Without hover colours, a hovered option that is not selected gets no background; a
        // selected one keeps its selected colour.
        const bool opaque = !TabStyle.Transparent && (TabStyle.UseHoverColors || o->Selected);
        o->setAutoFillBackground(opaque);
        pal.setColor(QPalette::Window, TabStyle.UseHoverColors ? TabStyle.HoverColor : TabStyle.SelectedColor);
        if (TabStyle.UseHoverColors)
            pal.setColor(QPalette::WindowText, TabStyle.HoverFontColor.isValid() ? TabStyle.HoverFontColor : text);
        else
            pal.setColor(QPalette::WindowText, o->Selected ? TabStyle.SelectedFontColor : text);
        f.setBold(TabStyle.HoverBold);
    } else if (o->Selected) {
        o->setAutoFillBackground(!TabStyle.Transparent);
        pal.setColor(QPalette::Window, TabStyle.SelectedColor);
        pal.setColor(QPalette::WindowText, TabStyle.SelectedFontColor);
        f.setBold(TabStyle.SelectedBold);
    } else {
        o->setAutoFillBackground(false);
        pal.setColor(QPalette::WindowText, TabStyle.NormalFontColor.isValid() ? TabStyle.NormalFontColor : text);
    }
    o->setPalette(pal);
    o->setFont(f);
    // The program's style sheet draws labels: give it the same colours.
    o->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                         .arg(pal.color(QPalette::WindowText).name(),
                              o->autoFillBackground() ? pal.color(QPalette::Window).name() : QStringLiteral("transparent")));
}

void TLabelTabControl::choose(TLabelOption* option, bool doubleClick)
{
    // Read before the loop overwrites it: choosing the option already selected repaints but calls
    // no handler.
    const bool wasSelected = option->Selected;
    for (TLabelOption* o : Options()) {
        o->Selected = o == option;
        paintState(o);
    }
    if (wasSelected) return;
    if (doubleClick ? bool(OnOptionDblClick) : bool(OnChange)) (doubleClick ? OnOptionDblClick : OnChange)(option);
}

// Selects without calling OnChange. An index that no option has, such as -1, clears the selection.
void TLabelTabControl::SetSelectedIndex(int index)
{
    for (TLabelOption* o : Options()) {
        o->Selected = o->Index == index;
        paintState(o);
    }
}

int TLabelTabControl::GetSelectedIndex() const
{
    for (TLabelOption* o : Options())
        if (o->Selected) return o->Index;
    return -1;
}

void TLabelTabControl::NextRow()
{
    if (m_rowCount < 2) return;
    // Wraps round: with three rows the pages go 1, 2, 3, 1.
    m_page = m_page >= m_rowCount ? 1 : m_page + 1;
    for (QLabel* l : m_children) {
        const int row = qobject_cast<TLabelOption*>(l) ? static_cast<TLabelOption*>(l)->Row : l->property(kRow).toInt();
        // The other rows wait just below the visible area; this one slides up.
        if (row != m_page) l->move(l->x(), height() + 2);
    }
    m_slide.start();
}

void TLabelTabControl::slideStep()
{
    m_slide.stop();
    bool moved = false;
    for (QLabel* l : m_children) {
        const bool option = qobject_cast<TLabelOption*>(l) != nullptr;
        const int row = option ? static_cast<TLabelOption*>(l)->Row : l->property(kRow).toInt();
        if (row != m_page) continue;
        // The resting places must agree with those Arrange gives the first row, or a row would
        // jump at the next resize.
        const int rest = option ? 2 : (height() - l->height()) / 2;
        if (l->y() > rest) {
            // Two pixels a step, never past the resting place: at height 24 an option goes from y
            // = 26 to 2 in 12 steps. The timer restarts only while something still moves.
            l->move(l->x(), std::max(rest, l->y() - 2));
            moved = true;
        }
    }
    if (moved) m_slide.start();
}

void TLabelTabControl::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}

void TLabelTabControl::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        for (TLabelOption* o : Options()) {
            // Uses the control's font, since an option's own may be bold at the moment.
            o->NaturalWidth = QFontMetrics(font()).horizontalAdvance(o->text());
            paintState(o);
        }
        Arrange();
    }
}

bool TLabelTabControl::eventFilter(QObject* watched, QEvent* event)
{
    auto* o = qobject_cast<TLabelOption*>(watched);
    if (!o) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    // Any mouse button selects, on press rather than release. Returning true keeps the press from
    // the label itself; enter and leave are passed on.
    case QEvent::MouseButtonPress: choose(o, false); return true;
    case QEvent::MouseButtonDblClick: choose(o, true); return true;
    case QEvent::Enter:
        o->Hovered = true;
        paintState(o);
        if (OnOptionEnter) OnOptionEnter(o);
        break;
    case QEvent::Leave:
        o->Hovered = false;
        paintState(o);
        if (OnOptionLeave) OnOptionLeave(o);
        break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia
