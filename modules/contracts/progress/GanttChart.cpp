/*
 * Computes the columns, rows and marks of a progress chart and draws nothing itself. Items and the
 * view settings are filled from outside; after a change to them Rebuild has to run, which
 * ShowLevel does itself. Columns come from the dates of the level's items, or from walking the
 * range day by day and starting a column where the period key changes. The rows are pointers into
 * Items, so they hold only until that vector changes.
 */
#include "modules/contracts/progress/GanttChart.h"

#include <algorithm>

namespace orvia::modules::contracts {

namespace {

// August gives (8 - 1) / 3 + 1 = 3, and quarterStart turns 3 back into month 7.
int quarterOf(const QDate& d) { return (d.month() - 1) / 3 + 1; }
QDate quarterStart(const QDate& d) { return QDate(d.year(), (quarterOf(d) - 1) * 3 + 1, 1); }
QDate monday(const QDate& d) { return d.addDays(1 - d.dayOfWeek()); }
// Counts blocks of seven days from the quarter's first day, whatever its weekday: 7 April is in
// week 1, 8 April in week 2. These are not ISO weeks.
int weekOfQuarter(const QDate& d) { return (d.dayOfYear() - quarterStart(d).dayOfYear()) / 7 + 1; }
int monthOfQuarter(int month) { return (month - 1) % 3 + 1; }

// The month a week belongs to (the month of its Thursday) and its number in that month.
std::pair<QDate, int> monthWeek(const QDate& d)
{
    // 29 April 2024 is a Monday and its Thursday is 2 May, so the week is the first of May.
    const QDate thursday = monday(d).addDays(3);
    const QDate first(thursday.year(), thursday.month(), 1);
    // The remainder gives the days from the first of the month to its first Thursday: 0 from a
    // Thursday, 6 from a Friday.
    const QDate firstThursday = first.addDays((4 - first.dayOfWeek() + 7) % 7);
    return {first, int(firstThursday.daysTo(thursday) / 7) + 1};
}

} // namespace

bool TGanttChart::DaySpanFits(const QDate& from, const QDate& to)
{
    // A missing bound passes, so Rebuild tests validity separately. A distance of exactly 200
    // passes too and makes 201 day columns, as both ends are shown.
    return !from.isValid() || !to.isValid() || std::abs(from.daysTo(to)) <= MaxDays;
}

std::pair<int, int> TGanttChart::IsoWeek(const QDate& day)
{
    int year = 0;
    // The week-year can differ from the calendar year: 30 December 2024 lies in week 1 of 2025.
    const int week = day.weekNumber(&year);
    return {year, week};
}

bool TGanttChart::ShowLevel(const QString& parentNode)
{
    const bool hasChildren = std::any_of(Items.begin(), Items.end(), [&](const TGanttItem& i) { return i.ParentNode == parentNode; });
    // An item without children cannot be opened, and the level shown stays as it was.
    if (!hasChildren) return false;
    m_level = parentNode;
    Rebuild();
    return true;
}

QString TGanttChart::UpperLevel() const
{
    for (const TGanttItem& i : Items)
        if (i.Node == m_level) return i.ParentNode;
    return {};
}

std::vector<QDate> TGanttChart::DatePoints() const
{
    std::vector<QDate> points;
    for (const TGanttItem& i : Items) {
        if (i.ParentNode != m_level) continue;
        for (const QDate& d : {i.Start, i.End})
            if (d.isValid() && std::find(points.begin(), points.end(), d) == points.end()) points.push_back(d);
    }
    std::sort(points.begin(), points.end());
    return points;
}

QString TGanttChart::periodKey(const QDate& day) const
{
    switch (PeriodUnit) {
    case Unit::Quarter: return QStringLiteral("%1Q%2").arg(day.year()).arg(quarterOf(day));
    case Unit::Month: return day.toString(QStringLiteral("yyyy-MM"));
    case Unit::Week: {
        // The week-year keeps a week across New Year in one column: 30 December 2024 and 2 January
        // 2025 both give 2025W1.
        const auto [year, week] = IsoWeek(day);
        return QStringLiteral("%1W%2").arg(year).arg(week);
    }
    case Unit::Day: break;
    }
    return day.toString(Qt::ISODate);
}

QString TGanttChart::titleOf(const Column& c) const
{
    const QDate& d = c.Date;
    const QString md = d.toString(QStringLiteral("MM-dd"));
    if (!MultiLineTitles) return md;
    const QString y = QString::number(d.year()) + u'年';
    const QString quarter = QStringLiteral("第%1季度").arg(quarterOf(d));
    switch (TitleUpper) {
    case Upper::Year:
        if (c.Kind == u'Q') return y + u'|' + quarter;
        if (c.Kind == u'M') return y + QStringLiteral("|第%1月").arg(d.month());
        if (c.Kind == u'W') {
            // The year comes from the ISO week and not from the date, so that it fits the week
            // number beside it.
            const auto [year, week] = IsoWeek(d);
            return QStringLiteral("%1|第%2周").arg(year).arg(week);
        }
        return y + u'|' + md;
    case Upper::Quarter:
        if (c.Kind == u'M') return y + u'|' + quarter + QStringLiteral("|第%1月").arg(monthOfQuarter(d.month()));
        if (c.Kind == u'W') return y + u'|' + quarter + QStringLiteral("|第%1周").arg(weekOfQuarter(d));
        return y + u'|' + quarter + u'|' + md;
    case Upper::Month:
        if (c.Kind == u'W') {
            const auto [month, week] = monthWeek(d);
            return y + QStringLiteral("|%1月|第%2周").arg(month.month()).arg(week);
        }
        return y + QStringLiteral("|%1月|%2").arg(d.month()).arg(d.day());
    case Upper::Week: break;
    }
    return y + QStringLiteral("|第%1周|").arg(IsoWeek(d).second) + md;
}

bool TGanttChart::covers(const TGanttItem& item, const Column& c) const
{
    if (!item.Start.isValid()) return false;
    // An item without an end runs on from its start without limit.
    if (c.Date >= item.Start && (!item.End.isValid() || c.Date <= item.End)) return true;
    // An item that begins inside the column's period, after the column's day, marks it too.
    if (!item.End.isValid() || item.Start <= c.Date) return false;
    // A column is tested by its first day, so an item from 10 to 20 March fails the test above for
    // the column of 1 March and is marked here by its month.
    switch (c.Kind.unicode()) {
    case u'W': return monday(item.Start) == monday(c.Date);
    case u'M': return item.Start.year() == c.Date.year() && item.Start.month() == c.Date.month();
    case u'Q': return quarterStart(item.Start) == quarterStart(c.Date);
    default: return false;
    }
}

void TGanttChart::Rebuild()
{
    m_columns.clear();
    if (ViewMode == Mode::Points) {
        for (const QDate& d : DatePoints())
            if ((!From.isValid() || d >= From) && (!To.isValid() || d <= To)) m_columns.push_back({u'D', d, {}});
    } else if (From.isValid() && To.isValid() && DaySpanFits(From, To)) {
        const QChar kind = PeriodUnit == Unit::Quarter ? u'Q' : PeriodUnit == Unit::Month ? u'M' : PeriodUnit == Unit::Week ? u'W' : u'D';
        QString last;
        // A column's date is the first day met in its period: 10 January to 5 March by month gives
        // 10 January, 1 February and 1 March.
        for (QDate d = From; d <= To; d = d.addDays(1))
            if (const QString key = periodKey(d); key != last) {
                last = key;
                m_columns.push_back({kind, d, {}});
            }
    }
    // A title given to an earlier column hides the later one.
    QStringList titles;
    std::vector<Column> shown;
    for (Column& c : m_columns) {
        c.Title = titleOf(c);
        if (titles.contains(c.Title)) continue;
        titles << c.Title;
        shown.push_back(c);
    }
    m_columns = std::move(shown);
    m_rows.clear();
    m_marks.clear();
    // Comes after the hidden columns are dropped, because Marked uses the positions in m_rows and
    // m_columns as indexes into m_marks.
    for (const TGanttItem& i : Items) {
        if (i.ParentNode != m_level) continue;
        m_rows.push_back(&i);
        std::vector<bool> marks;
        for (const Column& c : m_columns) marks.push_back(covers(i, c));
        m_marks.push_back(std::move(marks));
    }
}

} // namespace orvia::modules::contracts
