/*
 * Limits date controls by listening to their change signals and correcting a value once it has
 * been entered. An attach call reads the range, hooks the controls through one binding step and
 * then runs the same check that later changes run. Pickers and year, month and day controls have
 * separate checks, but both compare dates as text cut to the precision on show. They share the
 * range, the valid flag and the accepted end date, so a second attach also changes the limits of
 * controls bound earlier. Bindings are recorded so that the destructor can undo them.
 */
#include "framework/forms/rights/TTimeControl.h"

#include "framework/data/datamodules/DataInterface.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSpinBox>

namespace orvia {

namespace {

// A zero serial stands for no date and becomes a null QDate, which the checks read as no limit on
// that side.
QDate dateOrNull(const DateTime& d) { return d.serial() == 0 ? QDate() : d.date(); }

// The format a picker's dates are compared in: by day, by month or by year, as it shows them.
QString comparisonFormat(const QDateEdit* picker)
{
    // The day is looked for first because a full date format also holds M and Y. The three
    // patterns put the year first and pad with zeros, so comparing the texts orders them like
    // dates.
    const QString shown = picker->displayFormat().toUpper();
    if (shown.contains(u'D')) return QStringLiteral("yyyy-MM-dd");
    if (shown.contains(u'M')) return QStringLiteral("yyyy-MM");
    if (shown.contains(u'Y')) return QStringLiteral("yyyy");
    return picker->displayFormat().isEmpty() ? QStringLiteral("yyyy-MM-dd") : picker->displayFormat();
}

// A picker without a date has none (a date edit cleared to its minimum).
QDate pickerDate(const QDateEdit* picker)
{
    if (const auto* edit = qobject_cast<const TDateEdit*>(picker); edit && edit->isEmpty()) return {};
    return picker->date();
}

QString controlText(const QWidget* control)
{
    // cleanText leaves out the spin box's prefix and suffix, so an emptied box gives an empty
    // text.
    if (const auto* spin = qobject_cast<const QSpinBox*>(control)) return spin->cleanText();
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    return {};
}

// The formats of the bound year, month and day controls ("YYYY-MM-DD" for all three) and their Qt forms.
QString qtFormat(const QString& editFormat)
{
    return QString(editFormat).replace(QStringLiteral("YYYY"), QStringLiteral("yyyy")).replace(QStringLiteral("DD"), QStringLiteral("dd"));
}

} // namespace

TTimeControl::TTimeControl(QObject* owner) : QObject(owner)
{
    // Set before any attach can run, so a caller may put its own source in place. With an empty
    // function readRange leaves both ends null, which means no limits.
    ReadRange = [](int objectNo, int handleNo, QDate& start, QDate& end) {
        DateTime from, to;
        GetPopeDateRange(objectNo, handleNo, from, to);
        start = dateOrNull(from);
        end = dateOrNull(to);
    };
}

TTimeControl::~TTimeControl()
{
    // A control may have been destroyed before this object; its QPointer is then null and there is
    // nothing to restore.
    for (const Bound& b : m_bound) {
        QObject::disconnect(b.change);
        if (b.control) {
            b.control->removeEventFilter(this);
            b.control->setContextMenuPolicy(b.menuPolicy);
        }
    }
}

void TTimeControl::SetChangeHandler(QWidget* control, std::function<void(QWidget*)> handler)
{
    // Replaces an earlier handler of the same control. Attaching already runs a check, so a
    // handler that should see the opening value has to be set before it.
    m_handlers[control] = std::move(handler);
}

void TTimeControl::runHandler(QWidget* control)
{
    if (auto it = m_handlers.find(control); it != m_handlers.end() && it->second) it->second(control);
}

void TTimeControl::readRange(int objectNo, int handleNo)
{
    m_start = m_end = QDate();
    if (ReadRange) ReadRange(objectNo, handleNo, m_start, m_end);
}

void TTimeControl::bind(QWidget* control, std::function<void()> check)
{
    // The menu policy is saved before it is changed, because the destructor puts this value back.
    Bound b{control, control->contextMenuPolicy(), {}};
    // No context menu: nothing to clear a restricted date with.
    control->setContextMenuPolicy(Qt::NoContextMenu);
    if (auto* picker = qobject_cast<QDateEdit*>(control)) {
        b.change = connect(picker, &QDateEdit::dateChanged, this, [check] { check(); });
        // Only pickers get the key filter; spin and combo boxes can be emptied by key, and
        // editsChanged deals with that.
        control->installEventFilter(this);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        b.change = connect(spin, &QSpinBox::valueChanged, this, [check] { check(); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        b.change = connect(combo, &QComboBox::currentTextChanged, this, [check] { check(); });
    }
    m_bound.push_back(b);
}

void TTimeControl::AttachDatePickers(QDateEdit* beginPicker, QDateEdit* endPicker, int objectNo, int handleNo)
{
    m_beginPicker = beginPicker;
    m_endPicker = endPicker;
    readRange(objectNo, handleNo);
    m_beginAccepted = m_endAccepted = QDate();
    if (beginPicker) {
        // The lambda reads the member at call time, so a picker that is gone arrives as null and
        // pickerChanged returns at once.
        bind(beginPicker, [this] { pickerChanged(m_beginPicker, true); });
        pickerChanged(beginPicker, true);
    }
    if (endPicker) {
        bind(endPicker, [this] { pickerChanged(m_endPicker, false); });
        pickerChanged(endPicker, false);
    }
    // The opening checks may have moved a date into the range; that does not count as a failed
    // check.
    m_dateValid = true;
}

// Checks one picker and either runs its handler or puts the date back. The precision matters: for
// a picker showing yyyy-MM with a start of 2024-03-15, the date 2024-03-01 becomes "2024-03",
// equals the start and passes.
void TTimeControl::pickerChanged(QDateEdit* picker, bool isBegin)
{
    if (!picker) return;
    QDate& accepted = isBegin ? m_beginAccepted : m_endAccepted;
    QDate& rejected = isBegin ? m_beginRejected : m_endRejected;
    if (!limited()) {
        runHandler(picker);
        return;
    }
    m_dateValid = true;
    const QString format = comparisonFormat(picker);
    const QDate date = pickerDate(picker);
    const QString text = date.toString(format);
    // Told once for a date, not again while the same one is tried.
    const bool tell = text != rejected.toString(format);
    // An empty date gives an empty text, which sorts before any start. It is therefore refused
    // when a start is set and passes when there is only an end.
    const bool below = m_start.isValid() && text < m_start.toString(format);
    const bool above = m_end.isValid() && text > m_end.toString(format);
    if (!below && !above) {
        runHandler(picker);
        // Read again after the handler, which may itself have changed the date.
        accepted = pickerDate(picker);
        return;
    }
    m_dateValid = false;
    rejected = date;
    {
        // Without the blocker setDate would emit dateChanged, enter this check again and run the
        // handler for a date the user did not choose.
        const QSignalBlocker quiet(picker);
        if (date.isValid())
            picker->setDate(accepted.isValid() ? accepted : below ? m_start : m_end);
        else if (isBegin)
            picker->setDate(m_start.isValid() ? m_start : m_end);
        else
            picker->setDate(m_end.isValid() ? m_end : m_start);
    }
    // Comes after the date is put back, so the picker already shows a permitted date behind the
    // message.
    if (picker->hasFocus() && tell) tellRange(format, true);
    accepted = pickerDate(picker);
}

void TTimeControl::AttachYearMonthDayEdits(QWidget* yearEdit, QWidget* monthEdit, QWidget* dayEdit, int objectNo, int handleNo)
{
    readRange(objectNo, handleNo);
    m_endAccepted = QDate();
    if (!m_start.isValid() || !yearEdit) return;
    m_yearEdit = yearEdit;
    m_monthEdit = monthEdit;
    m_dayEdit = dayEdit;
    QStringList parts{QStringLiteral("YYYY")};
    if (monthEdit) parts << QStringLiteral("MM");
    if (dayEdit) parts << QStringLiteral("DD");
    m_editFormat = parts.join(u'-');
    // Other kinds of widget are left unbound, since there is no change signal to connect for them
    // here.
    for (QWidget* edit : {yearEdit, monthEdit, dayEdit})
        if (edit && (qobject_cast<QSpinBox*>(edit) || qobject_cast<QComboBox*>(edit)))
            bind(edit, [this, edit] { editsChanged(edit); });
    editsChanged(yearEdit);
}

QString TTimeControl::editsDateText() const
{
    // A spin box always holds a whole value; a typed text counts once it is complete.
    const auto part = [](const QWidget* edit, int width, const char* absent) {
        // A missing control is filled in, so year 2024 and month 05 without a day give
        // "2024-05-01". A year typed as far as "202" gives an empty part, and the whole text does
        // not parse.
        if (!edit) return QString::fromLatin1(absent);
        if (const auto* spin = qobject_cast<const QSpinBox*>(edit)) return QString::number(spin->value()).rightJustified(width, u'0');
        const QString text = controlText(edit);
        return text.size() == width ? text : QString();
    };
    return part(m_yearEdit, 4, "1899") + u'-' + part(m_monthEdit, 2, "01") + u'-' + part(m_dayEdit, 2, "01");
}

void TTimeControl::editsChanged(QWidget* changed)
{
    m_dateValid = true;
    const QDate date = QDate::fromString(editsDateText(), QStringLiteral("yyyy-MM-dd"));
    // An emptied control also gives an invalid date, but it must not pass as unfinished typing: it
    // goes on and is refused below.
    const bool empty = controlText(changed).isEmpty();
    if (!date.isValid() && !empty) return; // still being typed
    const QString format = qtFormat(m_editFormat);
    const QString text = date.toString(format);
    const bool inRange = !(m_start.isValid() && text < m_start.toString(format)) &&
                         !(m_end.isValid() && text > m_end.toString(format)) && !empty;
    if (inRange) {
        m_endAccepted = date;
        runHandler(changed);
        return;
    }
    m_dateValid = false;
    // Nothing has been accepted yet, as when the opening value is outside the range: fall back to
    // the end, or to the start when the end is open.
    if (!m_endAccepted.isValid()) m_endAccepted = m_end.isValid() ? m_end : m_start;
    // Only the changed control is put back. With 2024-03-10 accepted and the month set to a
    // refused 09, the month returns to 03 while year and day stay.
    setEditsDate(changed, m_endAccepted);
    if (changed->hasFocus()) tellRange(format, false);
}

void TTimeControl::setEditsDate(QWidget* control, const QDate& date)
{
    const QSignalBlocker quiet(control);
    const int value = control == m_yearEdit ? date.year() : control == m_monthEdit ? date.month() : date.day();
    // Padded because editsDateText takes a month or day text as complete only at two characters:
    // March must be "03", not "3".
    const QString text = control == m_yearEdit ? QString::number(value) : QString::number(value).rightJustified(2, u'0');
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(value);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentText(text);
}

void TTimeControl::tellRange(const QString& format, bool pickers)
{
    // Both ends are written in the control's precision, so a range from 2024-03-01 to 2024-03-31
    // is told as the single month "2024-03" when days are not shown.
    const QString from = m_start.toString(format), to = m_end.toString(format);
    QString range;
    if (!m_start.isValid() && pickers)
        range = QStringLiteral("小于%1").arg(to);
    else if (!m_end.isValid())
        range = QStringLiteral("大于%1").arg(from);
    else if (from != to)
        range = QStringLiteral("%1至%2").arg(from, to);
    else
        range = from;
    messageBox(nullptr, QStringLiteral("您可以操作的时间范围是：") + range, QStringLiteral("提示"), MB_OK);
}

bool TTimeControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && limited()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool clearing = key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace ||
                              (key->key() == Qt::Key_Control && key->modifiers() == Qt::ControlModifier);
        if (clearing) {
            // The key moves the cursor instead: a restricted date is never cleared.
            QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
            // The substitute key passes through this filter too, but Left is not a clearing key,
            // so it reaches the control and does not loop.
            QCoreApplication::sendEvent(watched, &left);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvia
