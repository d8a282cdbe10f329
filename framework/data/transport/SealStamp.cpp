/*
 * Writes local times as fixed-width text, makes stamps of a new GUID text followed by such a time,
 * and reads the time text back strictly.
 */
#include "framework/data/transport/SealStamp.h"
#include "platform/core/Guid.h"

#include <cstdio>

namespace orvia {

QString stampTime(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    char buf[32];
    // Zero padding keeps the width constant: 7:05:09 and 45 ms ends in 07:05:09:045.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d:%03d", d.year(), d.month(), d.day(), t.hour(),
                  t.minute(), t.second(), t.msec());
    return QString::fromLatin1(buf);
}

QString newStampText(int64_t offsetMinutes)
{
    return newGuidText() + stampTime(QDateTime::currentDateTime().addSecs(offsetMinutes * 60));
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
            // A separator must match exactly and moves on to the next of the seven fields.
            if (c != char16_t(shape[i])) return std::nullopt;
            ++field;
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5], fields[6]);
    // Digits in the right places may still name month 13 or hour 25; those are refused here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

} // namespace orvia
