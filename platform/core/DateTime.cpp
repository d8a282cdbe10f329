#include "platform/core/DateTime.h"
#include "platform/core/BusinessClock.h"

#include <QRegularExpression>
#include <cmath>
#include <utility>

namespace orvia {

namespace {

const QDate& epoch()
{
    static const QDate e(1899, 12, 30);
    return e;
}

} // namespace

DateTime DateTime::fromQDate(const QDate& date)
{
    return DateTime(double(epoch().daysTo(date)));
}

DateTime DateTime::fromDate(int year, int month, int day)
{
    return fromQDate(QDate(year, month, day));
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return fromDayAndTime(double(epoch().daysTo(QDate(year, month, day))), hour, minute, second, msec);
}

DateTime DateTime::fromDayAndTime(double days, int hour, int minute, int second, int msec)
{
    double fraction = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
    // Before the epoch the fraction still counts forward from midnight, as the
    // serial format defines: -1.25 is 29 December 1899, 06:00.
    return DateTime(days >= 0 ? days + fraction : days - fraction);
}

DateTime DateTime::fromQDateTime(const QDateTime& value)
{
    QTime t = value.time();
    QDate d = value.date();
    return fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

DateTime DateTime::now() { return BusinessClock::now(); }
DateTime DateTime::today() { return BusinessClock::today(); }

QDate DateTime::date() const
{
    return epoch().addDays(qint64(std::trunc(m_serial)));
}

QTime DateTime::time() const
{
    double fraction = std::fabs(m_serial - std::trunc(m_serial));
    auto ms = qint64(std::llround(fraction * MSecsPerDay));
    if (ms >= qint64(MSecsPerDay)) ms = qint64(MSecsPerDay) - 1;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

namespace {

// The day and the milliseconds since its midnight of a serial, rounded to the
// millisecond; the rounding may carry into the next day.
std::pair<QDate, qint64> dayAndMSecs(double serial)
{
    double fraction = std::fabs(serial - std::trunc(serial));
    auto ms = qint64(std::llround(fraction * DateTime::MSecsPerDay));
    QDate d = epoch().addDays(qint64(std::trunc(serial)));
    if (ms >= qint64(DateTime::MSecsPerDay)) {
        ms -= qint64(DateTime::MSecsPerDay);
        d = d.addDays(serial >= 0 ? 1 : -1);
    }
    return {d, ms};
}

char* putDigits(char* at, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        at[i] = char('0' + value % 10);
        value /= 10;
    }
    return at + width;
}

} // namespace

QDateTime DateTime::toQDateTime(Qt::TimeSpec timeSpec) const
{
    const auto [d, ms] = dayAndMSecs(m_serial);
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)), timeSpec);
}

DateTime DateTime::datePart() const { return DateTime(std::trunc(m_serial)); }

bool DateTime::hasTime() const
{
    QTime t = toQDateTime(Qt::UTC).time();
    return t.msecsSinceStartOfDay() != 0;
}

QString DateTime::toString() const
{
    char text[19];
    if (const int n = writeText(text); n >= 0)
        return QString::fromLatin1(text, n);
    QDateTime dt = toQDateTime(Qt::UTC);
    if (dt.time().msecsSinceStartOfDay() == 0)
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

int DateTime::writeText(char* text) const
{
    // Written digit by digit: lists and exports format many of them. Years
    // outside 1 to 9999 take the general way of toString.
    const auto [day, ms] = dayAndMSecs(m_serial);
    int year = 0, month = 0, dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth); // one calendar reckoning for all three
    if (!day.isValid() || year < 1 || year > 9999)
        return -1;
    char* at = putDigits(text, year, 4);
    *at++ = '-';
    at = putDigits(at, month, 2);
    *at++ = '-';
    at = putDigits(at, dayOfMonth, 2);
    if (ms != 0) {
        const int seconds = int(ms / 1000);
        *at++ = ' ';
        at = putDigits(at, seconds / 3600, 2);
        *at++ = ':';
        at = putDigits(at, seconds / 60 % 60, 2);
        *at++ = ':';
        at = putDigits(at, seconds % 60, 2);
    }
    return int(at - text);
}

bool DateTime::tryParse(const QString& input, DateTime& out)
{
    const QString text = input.trimmed();
    static const char* const formats[] = {
        "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss.zzz",
        "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd", "yyyy/M/d h:m:s", "yyyy/M/d", "yyyy-M-d", "yyyyMMdd",
    };
    for (const char* f : formats) {
        QString fmt = QString::fromLatin1(f);
        if (!fmt.contains(u'h')) {
            QDate d = QDate::fromString(text, fmt);
            if (d.isValid()) { out = fromQDate(d); return true; }
        } else {
            // Date and time read apart: a wall-clock time never passes through the
            // local zone, which has no such time in the hour daylight saving skips.
            const QChar sep = fmt.contains(u'T') ? u'T' : u' ';
            const qsizetype at = text.indexOf(sep);
            if (at < 0) continue;
            const qsizetype fmtAt = fmt.indexOf(sep);
            const QDate d = QDate::fromString(text.left(at), fmt.left(fmtAt));
            const QTime t = QTime::fromString(text.mid(at + 1), fmt.mid(fmtAt + 1));
            if (d.isValid() && t.isValid()) {
                out = fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
                return true;
            }
        }
    }
    // Month, day and hour without their leading zeros, as texts put together from
    // numbers are ("2024-3-1 8:05"); '-', '/' or '.' between the parts of the date.
    static const QRegularExpression loose(QStringLiteral(
        "^(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3}))?)?)?$"));
    const QRegularExpressionMatch m = loose.match(text);
    if (!m.hasMatch()) return false;
    const QDate d(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    const int hour = m.captured(5).toInt(), minute = m.captured(6).toInt(), second = m.captured(7).toInt();
    const QString fraction = m.captured(8);
    const int msec = fraction.isEmpty() ? 0 : QString(fraction + QStringLiteral("00")).left(3).toInt();
    if (!d.isValid() || !QTime::isValid(hour, minute, second, msec)) return false;
    out = fromParts(d.year(), d.month(), d.day(), hour, minute, second, msec);
    return true;
}

} // namespace orvia
