#include "protocol/SealStamp.h"
#include "platform/core/Guid.h"

#include <algorithm>
#include <iterator>
#include <ctime>

namespace orvia {

namespace {

// "yyyy-MM-dd hh:mm:ss:zzz", written digit by digit: every request is stamped.
void writeStamp(char16_t* out, int year, int month, int day, int hour, int minute, int second, int msec)
{
    const auto digits = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = char16_t(u'0' + value % 10);
        out += width;
    };
    const auto mark = [&out](char16_t c) { *out++ = c; };
    digits(year, 4), mark(u'-'), digits(month, 2), mark(u'-'), digits(day, 2), mark(u' ');
    digits(hour, 2), mark(u':'), digits(minute, 2), mark(u':'), digits(second, 2), mark(u':'), digits(msec, 3);
}

QString formatStamp(int year, int month, int day, int hour, int minute, int second, int msec)
{
    QString text(StampTimeLength, Qt::Uninitialized);
    writeStamp(reinterpret_cast<char16_t*>(text.data()), year, month, day, hour, minute, second, msec);
    return text;
}

// The seven numbers of a stamp time; false when the text is not of that shape.
bool stampFields(QStringView text, int (&fields)[7])
{
    if (text.size() != StampTimeLength) return false;
    static constexpr char shape[] = "dddd-dd-dd dd:dd:dd:ddd";
    std::fill(std::begin(fields), std::end(fields), 0);
    int field = 0;
    for (int i = 0; i < StampTimeLength; ++i) {
        const char16_t c = text[i].unicode();
        if (shape[i] == 'd') {
            if (c < u'0' || c > u'9') return false;
            fields[field] = fields[field] * 10 + (c - u'0');
        } else {
            if (c != char16_t(shape[i])) return false;
            ++field;
        }
    }
    return true;
}

// The local wall clock now, moved by whole minutes; localtime_r rather than
// QDateTime::currentDateTime(): the latter looks the time-zone file up again
// on every call, which costs more than sealing a small message. The zone is
// read once per process.
struct LocalNow {
    tm fields{};
    int msec = 0;
    time_t utcSeconds = 0;
};

LocalNow localNow(int64_t offsetMinutes)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    LocalNow out;
    out.utcSeconds = time_t(now.tv_sec + offsetMinutes * 60);
    out.msec = int(now.tv_nsec / 1000000);
    localtime_r(&out.utcSeconds, &out.fields);
    return out;
}

} // namespace

QString stampTime(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    return formatStamp(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QString newStampText(int64_t offsetMinutes)
{
    const LocalNow now = localNow(offsetMinutes);
    const tm& local = now.fields;
    QString text = newGuidText();
    text.resize(StampTextLength);
    writeStamp(reinterpret_cast<char16_t*>(text.data()) + GuidTextLength, local.tm_year + 1900, local.tm_mon + 1,
               local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, now.msec);
    return text;
}

int64_t stampClockNow()
{
    const LocalNow now = localNow(0);
    return (int64_t(now.utcSeconds) + int64_t(now.fields.tm_gmtoff)) * 1000 + now.msec;
}

int64_t stampClockOf(const QDateTime& stamp)
{
    return QDateTime(stamp.date(), stamp.time(), Qt::UTC).toMSecsSinceEpoch();
}

namespace {

// The day and time of a stamp text, checked as QDateTime checks them.
bool stampDayAndTime(QStringView text, QDate& date, QTime& time)
{
    int f[7];
    if (!stampFields(text, f)) return false;
    date = QDate(f[0], f[1], f[2]);
    time = QTime(f[3], f[4], f[5], f[6]);
    return date.isValid() && time.isValid();
}

} // namespace

std::optional<QDateTime> parseStampTime(QStringView text)
{
    QDate date;
    QTime time;
    if (!stampDayAndTime(text, date, time)) return std::nullopt;
    return QDateTime(date, time);
}

std::optional<int64_t> parseStampClock(QStringView text)
{
    QDate date;
    QTime time;
    if (!stampDayAndTime(text, date, time)) return std::nullopt;
    constexpr int64_t unixEpochDay = 2440588; // the Julian day of 1970-01-01
    return (date.toJulianDay() - unixEpochDay) * 86400000 + time.msecsSinceStartOfDay();
}

} // namespace orvia
