/*
 * Decides by date arithmetic alone whether a repeating reminder falls on a given day, and names
 * the kind of its cycle; nothing is kept between calls. The cycle text is taken apart and checked
 * first, so that no later step divides by zero.
 */
#include "database/procedures/documents/ReminderCycles.h"

#include <QStringList>

namespace orvia::procedures {

namespace {

// The day of the month, or the month's last day when it has fewer.
int dayIn(int year, int month, int day) { return std::min(day, QDate(year, month, 1).daysInMonth()); }

} // namespace

int ReminderCycleOn(const QDate& day, const QDate& first, const QString& cycle)
{
    const QStringList items = cycle.split(u',');
    if (items.size() < 2 || !day.isValid() || !first.isValid() || day < first) return 0;
    bool ok = false;
    const int kind = items[0].trimmed().toInt(&ok);
    if (!ok) return 0;
    const int a = items[1].trimmed().toInt(&ok);
    if (!ok || a < 1) return 0;
    // A daily cycle has no third item: b is then 0 and kind 1 skips the test below.
    const int b = items.size() > 2 ? items[2].trimmed().toInt(&ok) : 0;
    if (kind != 1 && (!ok || b < 1)) return 0;
    switch (kind) {
    case 1: return first.daysTo(day) % a == 0 ? 1 : 0;
    case 2: {
        // Qt counts Monday 1 to Sunday 7; % 7 + 1 turns that into Sunday 1 to Saturday 7.
        if (b > 7 || day.dayOfWeek() % 7 + 1 != b) return 0;
        // Weeks counted from the Sunday that begins the first day's week.
        const QDate weekOfFirst = first.addDays(-(first.dayOfWeek() % 7));
        return (weekOfFirst.daysTo(day) / 7) % a == 0 ? 2 : 0;
    }
    case 3: {
        // November 2024 to January 2025 is 12 + 1 - 11 = 2 months.
        const int months = (day.year() - first.year()) * 12 + day.month() - first.month();
        return months % a == 0 && day.day() == dayIn(day.year(), day.month(), b) ? 3 : 0;
    }
    case 4:
        if (a > 12) return 0;
        return day.month() == a && day.day() == dayIn(day.year(), a, b) ? 4 : 0;
    default: return 0;
    }
}

QString ReminderCycleCaption(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("按天");
    case 2: return QStringLiteral("按周");
    case 3: return QStringLiteral("按月");
    case 4: return QStringLiteral("按年");
    default: return {};
    }
}

} // namespace orvia::procedures
