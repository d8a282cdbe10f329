/*
 * Shifts the dates of demo rows by a set number of whole months. madeOn works out that number,
 * moved applies it to one value and hands texts to movedText, and moveYearMonth treats a separate
 * year and month as one date. A value that fits no known pattern comes back unchanged, and a shift
 * of 0 leaves values alone.
 */
#include "database/schema/DemoCalendar.h"

#include "platform/core/DateTime.h"

#include <QRegularExpression>

namespace orvia::schema {

namespace {

// Years a demo date may have: birthdays and hire dates reach back, plans forward.
bool plausibleYear(int year) { return year >= 1950 && year <= 2100; }

} // namespace

DemoCalendar DemoCalendar::madeOn(const QDate& day)
{
    // March 2027 gives 0 * 12 + 3 - 1 = 2; December 2026 gives -12 + 12 - 1 = -1.
    return DemoCalendar((day.year() - WrittenForYear) * 12 + day.month() - WrittenForMonth);
}

Variant DemoCalendar::moved(const Variant& value) const
{
    if (m_months == 0) return value;
    if (value.type() == VarType::DateTime) {
        const DateTime at = value.toDateTime();
        const QDate day = at.date();
        if (!day.isValid()) return value;
        // addMonths works on whole days, so the time of day is set aside as a difference of
        // serials and added back afterwards.
        const double time = at.serial() - at.datePart().serial();
        return Variant(DateTime(DateTime::fromQDate(day.addMonths(m_months)).serial() + time));
    }
    if (value.isText()) return Variant(movedText(value.toString()));
    return value;
}

void DemoCalendar::moveYearMonth(Variant& year, Variant& month) const
{
    if (m_months == 0 || year.isNull() || month.isNull() || year.isText() || month.isText()) return;
    const int y = year.toInt(), m = month.toInt();
    // A pair outside 1950 to 2100 or 1 to 12, such as month 0, is not a date and stays.
    if (!plausibleYear(y) || m < 1 || m > 12) return;
    const QDate to = QDate(y, m, 1).addMonths(m_months);
    year = Variant(to.year());
    month = Variant(to.month());
}

QString DemoCalendar::movedText(const QString& text) const
{
    // "2026-12-05" or "2026-12-05 09:30".
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?=$|[ T])"));
    if (const auto m = iso.match(text); m.hasMatch()) {
        const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!day.isValid() || !plausibleYear(day.year())) return text;
        return day.addMonths(m_months).toString(Qt::ISODate) + text.mid(m.capturedLength());
    }
    // A bill number: the kind's prefix, the day as yyMMdd and a four-digit sequence.
    static const QRegularExpression bill(QStringLiteral("^([A-Z]{1,4})(\\d{2})(\\d{2})(\\d{2})(\\d{4})$"));
    if (const auto m = bill.match(text); m.hasMatch()) {
        const QDate day(2000 + m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        if (!day.isValid()) return text;
        // Moved by one month, JD2701310001 lands on 28 February and becomes JD2702283001, as 1 +
        // (31 - 28) * 1000 = 3001; JD2701280001 becomes JD2702280001.
        const QDate to = day.addMonths(m_months);
        // Days cut to a shorter month's end keep their numbers apart by the sequence.
        const int sequence = m.captured(5).toInt() + (day.day() - to.day()) * 1000;
        return m.captured(1) + to.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
    }
    // A year-month of the demo's recent years.
    static const QRegularExpression yearMonth(QStringLiteral("^(20[2-3]\\d)(0[1-9]|1[0-2])$"));
    if (const auto m = yearMonth.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1).addMonths(m_months).toString(QStringLiteral("yyyyMM"));
    return text;
}

} // namespace orvia::schema
