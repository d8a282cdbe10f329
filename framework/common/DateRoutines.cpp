#include "framework/common/DateRoutines.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cstdint>

namespace orvia {

namespace {

// The end of a day in date ranges: 23:59:59 and 59 milliseconds.
const QTime EndOfDay(23, 59, 59, 59);

struct Parts {
    QDate date;
    QTime time;
};

// The value split into date and time with the milliseconds rounded, as every
// routine here reads it.
Parts decompose(DateTime value)
{
    const QDateTime dt = value.toQDateTime();
    return {dt.date(), dt.time()};
}

DateTime compose(const QDate& date, const QTime& time)
{
    return DateTime::fromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                               time.second(), time.msec());
}

int toDecimal(const QString& text)
{
    // Leading blanks and a sign are accepted, as by the integer parser of the text
    // forms; anything else but decimal digits is an error.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int64_t v = 0;
    const qsizetype digitsFrom = i;
    for (; i < text.size() && v <= INT32_MAX; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            break;
        v = v * 10 + (c - u'0');
    }
    if (i == digitsFrom || i != text.size() || v > INT32_MAX)
        throw EConvertError(QStringLiteral("“%1”不是有效的整数").arg(text));
    return int(negative ? -v : v);
}

DateTime combine(int year, int month, int day, int hour, int minute, int second)
{
    const QDate d(year, month, day);
    if (year < 1 || year > 9999 || !d.isValid())
        throw EConvertError(QStringLiteral("无效的日期：%1-%2-%3").arg(year).arg(month).arg(day));
    if (!QTime::isValid(hour, minute, second, 0))
        throw EConvertError(QStringLiteral("无效的时间：%1:%2:%3").arg(hour).arg(minute).arg(second));
    return DateTime::fromParts(year, month, day, hour, minute, second);
}

// The text before the first `sep`, between the first and the second, and after the
// second; missing pieces are empty.
struct ThreePieces {
    QString first, second, rest;
};

ThreePieces splitThree(const QString& text, QChar sep)
{
    ThreePieces p;
    const qsizetype a = text.indexOf(sep);
    p.first = text.left(a);
    const qsizetype b = text.indexOf(sep, a + 1);
    if (b < 0) {
        p.second = text.mid(a + 1);
        return p;
    }
    p.second = text.mid(a + 1, b - a - 1);
    p.rest = text.mid(b + 1);
    return p;
}

// A time part of mode 2: its trimmed text, blank counting as 0.
int timePart(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? 0 : toDecimal(t);
}

} // namespace

DateTime GetRelativeDate(uint8_t kind, uint8_t timeMode, DateTime value)
{
    Parts p = decompose(value);
    if (timeMode == rtStartOfDay)
        p.time = QTime(0, 0);
    else if (timeMode == rtEndOfDay)
        p.time = EndOfDay;

    const int y = p.date.year();
    const int m = p.date.month();
    QDate d;
    switch (kind) {
    case rdSameDay: d = p.date; break;
    case rdNextDay: d = p.date.addDays(1); break;
    case rdMonthStart: d = QDate(y, m, 1); break;
    case rdMonthEnd: d = QDate(y, m, 1).addMonths(1).addDays(-1); break;
    case rdYearStart: d = QDate(y, 1, 1); break;
    case rdMonthEarlier: d = p.date.addMonths(-1); break;
    case rdMonthLater: d = p.date.addMonths(1); break;
    case rdYearLater: d = p.date.addMonths(12); break;
    case rdYearEnd: d = QDate(y, 12, 31); break;
    default: throw EConvertError(QStringLiteral("无效的相对日期类型：%1").arg(kind));
    }
    return compose(d, p.time);
}

DateTime ParseDateTimeText(const QString& text, uint8_t mode)
{
    if (text.isEmpty())
        return DateTime(0);
    int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    switch (mode) {
    case 1: {
        if (!text.contains(u':'))
            return DateTime(0);
        const ThreePieces p = splitThree(text, u':');
        hour = toDecimal(p.first);
        minute = toDecimal(p.second);
        second = toDecimal(p.rest);
        break;
    }
    case 0:
    case 2: {
        if (!text.contains(u'-'))
            return DateTime(0);
        const ThreePieces p = splitThree(text, u'-');
        const qsizetype blank = p.rest.indexOf(u' ');
        year = toDecimal(p.first);
        month = toDecimal(p.second);
        day = toDecimal(blank < 0 ? p.rest : p.rest.left(blank));
        if (mode == 0 || blank < 0)
            break; // mode 0 ignores what follows the blank
        // After the blank: hour before the next ":", minute before the following
        // one, second the rest; a missing ":" leaves its piece empty.
        QString rest = p.rest.mid(blank + 1);
        qsizetype c = rest.indexOf(u':');
        hour = timePart(rest.left(std::max<qsizetype>(c, 0)));
        rest = rest.mid(c + 1);
        c = rest.indexOf(u':');
        minute = timePart(rest.left(std::max<qsizetype>(c, 0)));
        second = timePart(rest.mid(c + 1));
        break;
    }
    default: break;
    }
    return combine(year, month, day, hour, minute, second);
}

QString DateToText(DateTime value)
{
    const QDate d = decompose(value).date;
    return QString::number(d.year()) + u'-' + PadIntText(d.month(), 2) + u'-' + PadIntText(d.day(), 2);
}

QString DateTimeToText(DateTime value)
{
    const Parts p = decompose(value);
    const QTime& t = p.time;
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return DateToText(value);
    return DateToText(value) + u' ' + PadIntText(t.hour(), 2) + u':' + PadIntText(t.minute(), 2) + u':'
        + PadIntText(t.second(), 2);
}

QString PadIntText(int64_t number, int width)
{
    QString s = QString::number(number);
    if (width > s.size())
        s.prepend(QString(width - s.size(), u'0'));
    return s;
}

} // namespace orvia
