#pragma once
// Whether a repeating reminder falls due on a day. Its cycle text counts from
// its first day: "1,n" every n days; "2,n,w" on weekday w (1 Sunday .. 7
// Saturday) of every n-th week; "3,n,d" on day d of every n-th month; "4,m,d"
// on day d of month m every year. A day past the end of a month is its last
// day (the 31st in April is the 30th, 29 February in a common year the 28th).
//
// The answer is the cycle kind (1 按天, 2 按周, 3 按月, 4 按年) on a day the
// reminder falls due, 0 on any other day, before the first day, and for an
// empty or damaged cycle (a single reminder).

#include <QDate>
#include <QString>

namespace orvia::procedures {

int ReminderCycleOn(const QDate& day, const QDate& first, const QString& cycle);
// "按天", "按周", "按月", "按年"; empty for any other value.
QString ReminderCycleCaption(int kind);

} // namespace orvia::procedures
