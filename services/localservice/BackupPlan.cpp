/*
 * Turns one item of a plan document into a checked BackupPlan, writes a plan back as attributes,
 * and works out when it was last due. Reading stops at the first malformed attribute with an
 * EFormatError that names the account set. It lets a plan without weekdays or times through; such
 * a plan is never due, and the document check, which reads each item first, refuses it when it is
 * of type 1. The display texts work on the raw attributes instead, without validating them.
 */
#include "services/localservice/BackupPlan.h"

#include "platform/core/Exceptions.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

namespace orvia::service {

namespace {

// Day numbers count from this date, so 31 December 1899 is day 1 and 1 January 1900 is day 2.
const QDate DayZero(1899, 12, 30);

[[noreturn]] void bad(const ListItem& item, const QString& why)
{
    throw EFormatError(QStringLiteral("账套“%1”的备份计划无效：%2").arg(item.name, why));
}

// A missing or blank attribute gives `otherwise` without a range check, so a caller can pass a
// value outside the range, such as 0 for HoldDays, to recognise "not given".
int intOf(const ListItem& item, const QString& attribute, int low, int high, int otherwise)
{
    const QString text = item.value(attribute).trimmed();
    if (text.isEmpty()) return otherwise;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high) bad(item, QStringLiteral("%1 应为 %2 到 %3 的整数（是“%4”）").arg(attribute).arg(low).arg(high).arg(text));
    return v;
}

// The real-number form of a time: a fraction of a day.
QTime timeOfFraction(double fraction)
{
    // Taking off the floor leaves the time of day even when a whole day number stands before the
    // point: 45000.5 gives 0.5, which is 43200 seconds or 12:00.
    const double f = fraction - std::floor(fraction);
    // Rounding can reach the full 86400 seconds just before midnight (0.999999 does); the
    // remainder turns that into 00:00.
    return QTime(0, 0).addSecs(int(std::lround(f * 86400.0)) % 86400);
}

bool isFraction(const QString& text) { return text.contains(u'.'); }

} // namespace

qint64 dayNumber(const QDate& date) { return DayZero.daysTo(date); }
QDate dateOfDayNumber(qint64 day) { return DayZero.addDays(day); }

BackupPlan BackupPlan::read(const ListItem& item)
{
    // One letter and up to 62 more characters, which is the same limit of 63 that the store sets
    // for account-set names.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
    BackupPlan p;
    p.suite = item.name;
    if (!plain.match(item.name).hasMatch()) bad(item, QStringLiteral("账套名不正确"));
    p.basePath = item.value(QStringLiteral("BasePath")).trimmed();
    p.planType = intOf(item, QStringLiteral("PlanType"), 0, 99, 1);
    // Repeated days collapse in the set, and a missing Week leaves it empty without an error.
    for (const QString& d : item.value(QStringLiteral("Week")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int day = d.trimmed().toInt(&ok);
        if (!ok || day < 1 || day > 7) bad(item, QStringLiteral("Week 只能是 1 到 7 的数字（是“%1”）").arg(item.value(QStringLiteral("Week"))));
        p.weekdays.insert(day);
    }
    const QString time = item.value(QStringLiteral("Time")).trimmed();
    int daily = intOf(item, QStringLiteral("Daily"), 1, 4, 1);
    if (isFraction(time)) {
        bool ok = false;
        const double f = time.toDouble(&ok);
        if (!ok) bad(item, QStringLiteral("Time 不是时间（是“%1”）").arg(time));
        p.times << timeOfFraction(f);
        daily = 1;
    } else {
        for (const QString& t : time.split(u',', Qt::SkipEmptyParts)) {
            const QTime at = QTime::fromString(t.trimmed(), QStringLiteral("hh:mm"));
            // The second pattern takes an hour without a leading zero, such as 8:30.
            const QTime at2 = at.isValid() ? at : QTime::fromString(t.trimmed(), QStringLiteral("h:mm"));
            if (!at2.isValid()) bad(item, QStringLiteral("Time 不是 hh:mm 时间（是“%1”）").arg(t));
            // Compared as parsed times, so "08:00,8:00" counts as a duplicate.
            if (p.times.contains(at2)) bad(item, QStringLiteral("不能在同一个时间进行备份"));
            p.times << at2;
        }
        // Daily limits how many of the listed times count, in document order: with Daily 1,
        // "12:00,22:00" keeps 12:00. Daily defaults to 1 when it is absent.
        if (p.times.size() > daily) p.times = p.times.mid(0, daily);
    }
    // 0 lies outside the allowed range and so means that HoldDays is absent.
    p.holdDays = intOf(item, QStringLiteral("HoldDays"), 1, 999, 0);
    if (p.holdDays == 0) {
        // An older plan keeps a number of backups: so many days of its weekdays.
        const int kept = intOf(item, QStringLiteral("BackupNum"), 1, 100000, 0);
        // Ten kept backups on three weekdays make 10 * 7 / 3 = 23.3, rounded up to 24 days.
        // Without weekdays there is nothing to divide by, and 30 days apply.
        p.holdDays = kept > 0 && !p.weekdays.empty() ? int(std::ceil(kept * 7.0 / double(p.weekdays.size()))) : 30;
    }
    // Anything but "1", a missing value included, means that no backups are deleted.
    p.needSave = item.value(QStringLiteral("NeedSave")).trimmed() == u"1";
    const QString start = item.value(QStringLiteral("StartDate")).trimmed();
    const QString end = item.value(QStringLiteral("EndDate")).trimmed();
    // The conversion drops a time of day after the point. An empty start is day 0 and an empty end
    // the last day of 9999, so either side may be left open.
    p.startDay = start.isEmpty() ? 0 : qint64(start.toDouble());
    p.endDay = end.isEmpty() ? dayNumber(QDate(9999, 12, 31)) : qint64(end.toDouble());
    return p;
}

// Rewrites an older plan in the current form: times as hh:mm and BackupNum blank, so that HoldDays
// decides. The item's name is not touched, so the caller must set it. The plan should have one to
// four times, because read refuses any other Daily.
void BackupPlan::writeTo(ListItem& item, const QDate& today) const
{
    QStringList week, at;
    for (int d : weekdays) week << QString::number(d);
    for (const QTime& t : times) at << t.toString(QStringLiteral("hh:mm"));
    item.set(QStringLiteral("BasePath"), basePath.trimmed());
    item.set(QStringLiteral("PlanType"), QStringLiteral("1"));
    item.set(QStringLiteral("Frame"), QStringLiteral("1"));
    item.set(QStringLiteral("Week"), week.join(u','));
    // Must equal the number of times written, or read would cut the list short.
    item.set(QStringLiteral("Daily"), QString::number(times.size()));
    item.set(QStringLiteral("Time"), at.join(u','));
    item.set(QStringLiteral("StartDate"), QString::number(dayNumber(today)));
    item.set(QStringLiteral("EndDate"), QString::number(dayNumber(today.addYears(100))));
    item.set(QStringLiteral("NeedEnd"), QStringLiteral("0"));
    item.set(QStringLiteral("BackupNum"), QString());
    item.set(QStringLiteral("HoldDays"), QString::number(holdDays));
    item.set(QStringLiteral("NeedSave"), needSave ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<QDateTime> BackupPlan::lastSlotAtOrBefore(const QDateTime& now) const
{
    if (planType != 1 || weekdays.empty() || times.isEmpty()) return std::nullopt;
    QList<QTime> sorted = times;
    // Latest time first, so the first one not after `now` is the answer for that day. A copy is
    // sorted because `times` keeps the document's order.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    // Eight days, not seven: a plan for Mondays at 22:00, asked on a Monday at 10:00, finds its
    // last slot exactly seven days back.
    for (int back = 0; back <= 7; ++back) {
        const QDate day = now.date().addDays(-back);
        const qint64 n = dayNumber(day);
        // The first and last day of the plan both count.
        if (n < startDay || n > endDay || !weekdays.count(day.dayOfWeek())) continue;
        for (const QTime& t : sorted) {
            const QDateTime slot(day, t);
            if (slot <= now) return slot;
        }
    }
    return std::nullopt;
}

QString planWeekdaysText(const ListItem& item)
{
    static const char* names[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    if (item.value(QStringLiteral("PlanType")).trimmed() != u"1") return {};
    // Commas on both sides let each day be matched as a whole entry: "1,3" becomes ",1,3,".
    const QString week = u',' + item.value(QStringLiteral("Week")) + u',';
    QString out;
    for (int d = 1; d <= 7; ++d)
        if (week.contains(u',' + QString::number(d) + u',')) out += u',' + QString::fromUtf8(names[d - 1]);
    return out.mid(1);
}

QString planTimesText(const ListItem& item)
{
    const QString time = item.value(QStringLiteral("Time"));
    if (time.isEmpty() || !isFraction(time)) return time;
    // An older plan's fraction is shown as a clock time, 0.5 as 12:00; a list of times has been
    // returned as written above.
    return timeOfFraction(time.toDouble()).toString(QStringLiteral("hh:mm"));
}

QString planKeepText(const ListItem& item)
{
    if (item.value(QStringLiteral("NeedSave")).trimmed() == u"0") return QStringLiteral("全部保留");
    const QString days = item.value(QStringLiteral("HoldDays"));
    return QStringLiteral("保留") + (days.isEmpty() ? item.value(QStringLiteral("BackupNum")) : days) + QStringLiteral("天");
}

void checkPlanDocument(const ListDocument& doc)
{
    if (doc.listName() != u"PlanList") throw EFormatError(QStringLiteral("文档中没有 PlanList。"));
    QStringList seen;
    for (const ListItem& item : doc.items) {
        const BackupPlan p = BackupPlan::read(item);
        // Two spellings that differ only in case name the same account set, which may have one
        // plan.
        if (seen.contains(item.name, Qt::CaseInsensitive)) bad(item, QStringLiteral("同一账套有两个备份计划"));
        seen << item.name;
        // Checked on the raw text, because read takes any value other than "1" as false and would
        // hide a wrong one.
        const QString need = item.value(QStringLiteral("NeedSave")).trimmed();
        if (!need.isEmpty() && need != u"0" && need != u"1") bad(item, QStringLiteral("NeedSave 只能是 0 或 1"));
        if (p.planType == 1 && p.weekdays.empty()) bad(item, QStringLiteral("请选择备份日期"));
        if (p.planType == 1 && p.times.isEmpty()) bad(item, QStringLiteral("请填写备份时间"));
    }
}

} // namespace orvia::service
