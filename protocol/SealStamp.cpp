#include "protocol/SealStamp.h"
#include "platform/core/Guid.h"

#include <cstdio>
#include <ctime>

namespace orvia {

namespace {

QString formatStamp(int year, int month, int day, int hour, int minute, int second, int msec)
{
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d:%03d", year, month, day, hour, minute, second, msec);
    return QString::fromLatin1(buf);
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
    return newGuidText() + formatStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, local.tm_sec, now.msec);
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

std::optional<QDateTime> parseStampTime(QStringView text)
{
    if (text.size() != StampTimeLength) return std::nullopt;
    static constexpr char shape[] = "dddd-dd-dd dd:dd:dd:ddd";
    int fields[7] = {};
    int field = 0;
    for (int i = 0; i < StampTimeLength; ++i) {
        const char16_t c = text[i].unicode();
        if (shape[i] == 'd') {
            if (c < u'0' || c > u'9') return std::nullopt;
            fields[field] = fields[field] * 10 + (c - u'0');
        } else {
            if (c != char16_t(shape[i])) return std::nullopt;
            ++field;
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5], fields[6]);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

} // namespace orvia
