#pragma once
// One backup plan of the plan document, as the service runs it and the
// console shows and writes it: the weekdays (1 Monday … 7 Sunday), the times
// of day, how long planned backups are kept, and the folder.
//
// Attributes: BasePath, PlanType (1: by weekdays, the only kind run), Frame,
// Week ("1,3,5"), Daily (1 to 4), Time ("12:00,22:00", or an older plan's one
// real number: a fraction of a day), StartDate and EndDate (day numbers since
// 30 December 1899), NeedEnd, BackupNum (an older plan's count of kept
// backups), HoldDays (1 to 999) and NeedSave (1 keep HoldDays days, 0 keep all).

#include "services/localservice/ListDocument.h"

#include <QDateTime>
#include <QList>
#include <QTime>
#include <optional>
#include <set>

namespace orvia::service {

struct BackupPlan {
    QString suite;
    QString basePath;
    int planType = 1;
    std::set<int> weekdays;
    QList<QTime> times;
    int holdDays = 30;
    bool needSave = true;
    qint64 startDay = 0;
    qint64 endDay = 0;

    // Reads a plan element; raises EFormatError naming what is wrong.
    static BackupPlan read(const ListItem& item);
    // The attributes of a new or changed plan in their order, starting on `today`.
    void writeTo(ListItem& item, const QDate& today) const;

    // The latest time at or before `now` at which the plan is due; none when
    // it runs on no day of the week before (or it is not by weekdays).
    std::optional<QDateTime> lastSlotAtOrBefore(const QDateTime& now) const;
};

// Day numbers as the plan writes them.
qint64 dayNumber(const QDate& date);
QDate dateOfDayNumber(qint64 day);

// The texts of the console's plan list for one plan element.
QString planWeekdaysText(const ListItem& item);
QString planTimesText(const ListItem& item);
QString planKeepText(const ListItem& item);

// Checks a plan document a client sends before it replaces the service's;
// raises EFormatError naming the first fault.
void checkPlanDocument(const ListDocument& doc);

} // namespace orvia::service
