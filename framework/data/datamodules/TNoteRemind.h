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

class TADOConnection;
class TDataSet;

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

// Keeps the scheduled reminder short message of a work record ("TDF006") in
// step with its save, on the data server ("KeepReminderMessage;1", inside the
// caller's transaction): the current row of the data set (ID, Dt, StartTime,
// EndTime, WorkDescr, RemindTime) after it was added (0), changed (1) or
// deleted (2); `remind` when the record asks for an SMS reminder. The message
// goes to the performer's registered mobile number at RemindTime. Document
// reminders keep theirs on the server by themselves.
class TNoteRemind {
public:
    enum Operation { Append = 0, Modify = 1, Delete = 2 };

    explicit TNoteRemind(TADOConnection& connection) : m_connection(connection) {}
    void Execute(TDataSet& dataSet, int operation, const QString& sourceKind, bool remind);

private:
    TADOConnection& m_connection;
};

} // namespace orvia
