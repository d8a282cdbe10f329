#pragma once
// Stamp texts of sealed messages and texts: a new braced GUID (38 characters)
// followed by the time "yyyy-MM-dd hh:mm:ss:zzz" (23 characters) of the local
// clock moved by a whole number of minutes, the measured offset of the peer's clock.

#include "platform/core/DateTime.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace orvia {

constexpr int StampTimeLength = 23;
constexpr int StampTextLength = 38 + StampTimeLength;

QString stampTime(const QDateTime& local);
QString newStampText(int64_t offsetMinutes);
// The time of a stamp text's last 23 characters; nullopt when it is not of that shape.
std::optional<QDateTime> parseStampTime(QStringView text);

// Stamps compared on the local wall clock, counted in milliseconds as if it were
// UTC: no time-zone rule is looked up for either side, so a check costs little.
int64_t stampClockNow();
int64_t stampClockOf(const QDateTime& stamp);
// The stamp time of a text as stampClockOf(*parseStampTime(text)) counts it,
// without making a QDateTime (which looks the local zone up); nullopt as there.
std::optional<int64_t> parseStampClock(QStringView text);

} // namespace orvia
