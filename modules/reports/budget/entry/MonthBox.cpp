#include "modules/reports/budget/entry/MonthBox.h"

#include "platform/core/BusinessClock.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orvia::modules::budget {

MonthBox::MonthBox(QWidget* parent) : QDateEdit(parent)
{
    setMinimumDate(QDate(1900, 1, 1));
    setSpecialValueText(QStringLiteral(" "));
}

void MonthBox::startAtCurrentMonth()
{
    const QDate today = BusinessClock::currentDate();
    setDate(QDate(today.year(), today.month(), 1));
    setCurrentSection(QDateTimeEdit::YearSection);
}

void MonthBox::stepBy(int steps)
{
    // Blank steps to the current month, not to a month of 1900.
    if (IsBlank()) startAtCurrentMonth();
    else QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled MonthBox::stepEnabled() const
{
    return IsBlank() ? StepUpEnabled | StepDownEnabled : QDateEdit::stepEnabled();
}

void MonthBox::keyPressEvent(QKeyEvent* event)
{
    // The blank text takes no digits: typing starts on the current month's
    // year, which the digits then replace section by section.
    if (IsBlank() && !event->text().isEmpty() && event->text().front().isDigit()) {
        startAtCurrentMonth();
        setSelectedSection(QDateTimeEdit::YearSection);
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace orvia::modules::budget
