#pragma once
// Date-time serial numbers: days since 30 December 1899, the fraction being the
// time of day. This is the value every date travels as, on the wire and in fields.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <compare>

namespace orvia {

class DateTime {
public:
    static constexpr double MSecsPerDay = 86400000.0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(double serial) : m_serial(serial) {}

    static DateTime fromDate(int year, int month, int day);
    static DateTime fromParts(int year, int month, int day, int hour, int minute, int second, int msec = 0);
    // The time of day on a day given by its serial (fromDate(...).serial()).
    static DateTime fromDayAndTime(double day, int hour, int minute, int second, int msec = 0);
    static DateTime fromQDate(const QDate& date);
    static DateTime fromQDateTime(const QDateTime& value);
    // The business clock's time (platform/core/BusinessClock.h), which callers read there.
    [[deprecated("read BusinessClock::now()")]] static DateTime now();
    [[deprecated("read BusinessClock::today()")]] static DateTime today();
    // Accepts "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.zzz]]", "yyyy/M/d" and the ISO 'T' form.
    static bool tryParse(const QString& text, DateTime& out);

    constexpr double serial() const { return m_serial; }
    QDate date() const;
    QTime time() const;
    // In local time by default; Qt::UTC keeps a wall-clock time whole where the
    // local zone skips an hour for daylight saving.
    QDateTime toQDateTime(Qt::TimeSpec timeSpec = Qt::LocalTime) const;
    // The date part alone (time 00:00:00).
    DateTime datePart() const;
    bool hasTime() const;

    // "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss" when there is a time part.
    QString toString() const;
    // The same characters written at `out` (room for 19), answering their count; -1 for a year
    // outside 1 to 9999, which only toString writes.
    int writeText(char* out) const;
    QString toString(const QString& qtFormat) const { return toQDateTime(Qt::UTC).toString(qtFormat); }

    DateTime addDays(double days) const { return DateTime(m_serial + days); }

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    double m_serial = 0.0;
};

} // namespace orvia
