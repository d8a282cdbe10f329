#include "platform/db/drivers/DriverSupport.h"

#include <QRegularExpression>
#include <cmath>

namespace orvia::db {

QString isoDateTimeText(const DateTime& value)
{
    // The fields as they are: a stored time is a wall-clock time, never one of the local zone.
    const QDateTime at = value.toQDateTime(Qt::UTC);
    const QDate day = at.date();
    if (!at.isValid() || day.year() < 1 || day.year() > 9999)
        return at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    // Written digit by digit: a save binds this for every date it writes.
    const QTime time = at.time();
    char text[24];
    const auto put = [&](int from, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) text[from + i] = char('0' + value % 10);
    };
    put(0, day.year(), 4);
    text[4] = '-';
    put(5, day.month(), 2);
    text[7] = '-';
    put(8, day.day(), 2);
    text[10] = ' ';
    put(11, time.hour(), 2);
    text[13] = ':';
    put(14, time.minute(), 2);
    text[16] = ':';
    put(17, time.second(), 2);
    text[19] = '.';
    put(20, time.msec(), 3);
    return QString::fromLatin1(text, 23);
}

namespace {

// Two digits, or -1 when either is not a digit.
int twoDigits(const char* p)
{
    const unsigned a = unsigned(p[0] - '0'), b = unsigned(p[1] - '0');
    return a > 9 || b > 9 ? -1 : int(a * 10 + b);
}

// Days from the serial epoch of dates read a moment ago on this thread: a column
// of dates repeats its days, and working a day out of a calendar date costs more
// than finding it again.
class DayCache {
public:
    // False for a date that does not exist (30 February).
    bool find(int y, int mo, int d, double& day)
    {
        const uint32_t key = (uint32_t(y) << 9 | uint32_t(mo) << 5 | uint32_t(d)) + 1; // 0 marks an empty slot
        Slot& slot = m_slots[(key * 2654435761u) >> (32 - SlotBits)];
        if (slot.key != key) {
            if (!QDate::isValid(y, mo, d)) return false;
            slot = Slot{key, DateTime::fromDate(y, mo, d).serial()};
        }
        day = slot.day;
        return true;
    }

private:
    static constexpr int SlotBits = 10;
    struct Slot {
        uint32_t key = 0;
        double day = 0;
    };
    Slot m_slots[1u << SlotBits];
};

} // namespace

bool parseIsoDateTime(const char* p, int n, DateTime& out)
{
    // The fixed layout "yyyy-MM-dd[( |T)hh:mm:ss[.fff…]]" is read directly,
    // anything else through the general parser.
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        const int yHigh = twoDigits(p), yLow = twoDigits(p + 2);
        const int y = yHigh < 0 || yLow < 0 ? -1 : yHigh * 100 + yLow;
        const int mo = twoDigits(p + 5), d = twoDigits(p + 8);
        int h = 0, mi = 0, s = 0, ms = 0;
        bool ok = y >= 0 && mo >= 1 && d >= 1;
        if (ok && n > 10) {
            ok = n >= 19 && (p[10] == ' ' || p[10] == 'T') && p[13] == ':' && p[16] == ':';
            if (ok) {
                h = twoDigits(p + 11); mi = twoDigits(p + 14); s = twoDigits(p + 17);
                ok = h >= 0 && mi >= 0 && s >= 0;
            }
            if (ok && n > 19) {
                ok = p[19] == '.' && n > 20;
                static constexpr int scales[] = {100, 10, 1};
                for (int i = 20; ok && i < n; ++i) {
                    const unsigned digit = unsigned(p[i] - '0');
                    if (digit > 9) ok = false;
                    else if (i < 23) ms += int(digit) * scales[i - 20];
                }
            }
        }
        thread_local DayCache days;
        double day = 0;
        if (ok && mo <= 12 && d <= 31 && h < 24 && mi < 60 && s < 62 && days.find(y, mo, d, day)) {
            out = DateTime::fromDayAndTime(day, h, mi, s > 59 ? 59 : s, ms);
            return true;
        }
    }
    return DateTime::tryParse(QString::fromUtf8(p, n), out);
}

bool parseIsoDateTime(const QString& text, DateTime& out)
{
    QByteArray utf8 = text.toUtf8();
    return parseIsoDateTime(utf8.constData(), int(utf8.size()), out);
}

TFieldType fieldTypeOfDeclaration(const QString& declaration, int* size)
{
    *size = 0;
    const QString d = declaration.trimmed().toUpper();
    if (d.isEmpty()) return ftUnknown;
    static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto m = args.match(d);
    const int first = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int second = m.hasMatch() && m.lastCapturedIndex() >= 2 ? m.captured(2).toInt() : 0;
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME"))) return ftDateTime;
    if (d.startsWith(QLatin1String("SMALLINT")) || d.startsWith(QLatin1String("TINYINT")) || d.startsWith(QLatin1String("BIT")))
        return ftSmallint;
    if (d.startsWith(QLatin1String("BIGINT"))) return ftLargeint;
    if (d.contains(QLatin1String("INT"))) return ftInteger;
    if (d.startsWith(QLatin1String("MONEY"))) return ftCurrency;
    if (d.startsWith(QLatin1String("DECIMAL")) || d.startsWith(QLatin1String("NUMERIC")))
        return m.hasMatch() && second <= 4 ? ftBCD : ftFMTBcd;
    if (d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("DOUB")))
        return ftFloat;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("BINARY")) || d.contains(QLatin1String("IMAGE"))
        || d.contains(QLatin1String("BYTEA")))
        return ftBlob;
    if (d.contains(QLatin1String("CHAR"))) {
        *size = first;
        return first > 0 ? ftString : ftMemo;
    }
    if (d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB"))) return ftMemo;
    return ftString;
}

} // namespace orvia::db
