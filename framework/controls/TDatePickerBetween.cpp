/*
 * Turns a menu choice into a pair of moments and writes them into two date pickers. The
 * constructor builds the menu and the button, then watches the end picker, whose move, size,
 * visibility, enabling and parent changes lead back to placing the button. A chosen action passes
 * its tag on, the period is computed from the base date, and both pickers are set. The pickers are
 * held by guarded pointers, so either may be gone by then.
 */
#include "framework/controls/TDatePickerBetween.h"

#include "platform/ui/DrawnMenu.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace orvia {

namespace {

const QTime kStart(0, 0, 0, 0);
const QTime kEnd(23, 59, 59, 999);

// Integer division finds the quarter: November gives (11 - 1) / 3 * 3 + 1 = 10, so 1 October.
QDate quarterStart(const QDate& d) { return QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1); }

// A small calendar drawn for the button.
QIcon calendarIcon()
{
    QPixmap pix(14, 14);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QColor(79, 87, 138));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 11, 10);
    p.fillRect(2, 3, 10, 3, QColor(79, 87, 138));
    for (int y : {8, 10})
        for (int x : {3, 6, 9}) p.drawPoint(x, y);
    return QIcon(pix);
}

} // namespace

std::pair<QDateTime, QDateTime> TDatePickerBetween::PeriodOf(int tag, const QDate& base)
{
    auto range = [](const QDate& from, const QDate& to) {
        return std::pair{QDateTime(from, kStart), QDateTime(to, kEnd)};
    };
    // Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back two days and a Sunday six.
    const QDate weekStart = base.addDays(1 - base.dayOfWeek());
    switch (tag) {
    // The running periods, tags 1 to 4, end on the base date and not at the calendar end of the
    // year, quarter, month or week.
    case 1: return range(QDate(base.year(), 1, 1), base);
    case 2: return range(quarterStart(base), base);
    case 3: return range(QDate(base.year(), base.month(), 1), base);
    case 4: return range(weekStart, base);
    case 5: return range(base, base);
    case 6: return range(base.addDays(-1), base.addDays(-1));
    case 7: return range(weekStart.addDays(-7), weekStart.addDays(-1));
    case 8: {
        // Going to the 1st before stepping back keeps day clamping out of it: from 31 March this
        // gives 1 February, and the end is the day before 1 March, right in leap years too.
        const QDate first = QDate(base.year(), base.month(), 1).addMonths(-1);
        return range(first, first.addMonths(1).addDays(-1));
    }
    case 9: {
        // Clamping does no harm here: 31 May less three months is the last day of February, still
        // in the first quarter, giving 1 January to 31 March.
        const QDate first = quarterStart(base.addMonths(-3));
        return range(first, first.addMonths(3).addDays(-1));
    }
    case 10: return range(QDate(base.year() - 1, 1, 1), QDate(base.year() - 1, 12, 31));
    default: return range(base, base);
    }
}

TDatePickerBetween::TDatePickerBetween(QObject* owner, QDateTimeEdit* fromPicker, QDateTimeEdit* toPicker,
                                       const QDateTime& baseDate)
    : QObject(owner), BaseDate(baseDate), m_from(fromPicker), m_to(toPicker)
{
    setObjectName(QStringLiteral("DatePickerBetween"));
    m_monthMode = toPicker->displayFormat().toUpper() == u"YYYY-MM";
    m_menu = new QMenu(toPicker);
    m_menu->setObjectName(QStringLiteral("PeriodMenu"));
    SetMenuOwnerDraw(m_menu, MenuDrawing::Period());
    const struct {
        const char* caption;
        int tag;
        bool days;
    } items[] = {{"本日", 5, true}, {"本周", 4, true}, {"本月", 3, false}, {"本季", 2, false}, {"本年", 1, false},
                 {"上日", 6, true}, {"上周", 7, true}, {"上月", 8, false}, {"上季", 9, false}, {"上年", 10, false}};
    for (const auto& item : items) {
        if (item.tag == 6) m_menu->addSeparator(); // the second column: the periods before
        QAction* a = m_menu->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QStringLiteral("Period%1").arg(item.tag));
        a->setData(item.tag);
        // Day and week entries are hidden, not left out, so their actions can still be found by
        // object name in month mode.
        a->setVisible(!(m_monthMode && item.days));
        connect(a, &QAction::triggered, this, [this, tag = item.tag] { ChoosePeriod(tag); });
    }
    // The button is a sibling of the picker, as it is placed in the coordinates of their common
    // parent.
    m_button = new QToolButton(toPicker->parentWidget());
    m_button->setObjectName(QStringLiteral("RangeButton"));
    m_button->setToolTip(QStringLiteral("单击设置日期范围"));
    m_button->setAutoRaise(true);
    m_button->setIcon(calendarIcon());
    m_button->setFixedSize(16, 16);
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, [this] {
        m_menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
    });
    m_toWatched = toPicker;
    toPicker->installEventFilter(this);
    place();
}

void TDatePickerBetween::ChoosePeriod(int tag)
{
    const auto [from, to] = PeriodOf(tag, BaseDate.date());
    if (m_from) m_from->setDateTime(from);
    if (m_to) m_to->setDateTime(to);
}

void TDatePickerBetween::place()
{
    if (!m_to) return;
    // Setting a new parent hides a widget in Qt; the visibility set further down brings the button
    // back.
    if (m_button->parentWidget() != m_to->parentWidget()) m_button->setParent(m_to->parentWidget());
    const QRect g = m_to->geometry();
    m_button->move(g.right() + 2, g.bottom() - 16);
    m_button->setEnabled(m_to->isEnabled());
    // isHidden() is asked rather than isVisible(), which would be false for as long as the parent
    // itself is not shown.
    m_button->setVisible(!m_to->isHidden() && m_to->isEnabled());
    m_button->raise();
}

bool TDatePickerBetween::eventFilter(QObject* watched, QEvent* event)
{
    // The end picker's own events only while it is one: those its destruction sends come from a plain
    // widget by then, which neither the pointer to it nor the placing may treat as a date edit.
    if (watched == m_toWatched && qobject_cast<QDateTimeEdit*>(watched)) switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::EnabledChange:
        case QEvent::ParentChange: place(); break;
        default: break;
        }
    return QObject::eventFilter(watched, event);
}

} // namespace orvia
