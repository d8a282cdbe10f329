#pragma once
// What a reminder of a record says and when it goes: the reminder is typed as
// an amount of minutes ("0"), hours ("1") or days ("2") before the record's
// start and kept as a moment; the message names the record's day, its times
// and the beginning of its text that fits the message's 27 bytes of GBK.

#include "platform/core/DateTime.h"

#include <QString>
#include <optional>
#include <utility>

namespace orvia {

// The zero date-time: no reminder.
DateTime NoReminderTime();
// The day of `day` at the time of day of `startTime`, less the amount of the unit;
// the zero date-time for a unit other than "0", "1" or "2".
DateTime ReminderTime(const DateTime& day, const std::optional<DateTime>& startTime, int amount, const QString& unit);
// The amount and unit that give `remind` from that start: the largest unit that
// measures the distance whole; (0, "") for the zero date-time or a moment after the start.
std::pair<int, QString> ReminderAmount(const DateTime& day, const std::optional<DateTime>& startTime, const DateTime& remind);
// The longest beginning of the text whose GBK bytes fit in `bytes`, no character split.
QString GbkBeginning(const QString& text, int bytes);
// "YYYY-MM-DD", then " HH:mm～HH:mm " for the times set (one alone without "～"), then the
// beginning of the description that fits 27 bytes of GBK.
QString ReminderText(const DateTime& day, const std::optional<DateTime>& startTime, const std::optional<DateTime>& endTime,
                     const QString& description);

} // namespace orvia
