#pragma once
// The cells of a progress chart: dated items as rows, columns of time, and a
// mark wherever an item's period covers a column. One level of the items'
// tree is shown at a time. Columns are either the distinct dates of the
// level's items ("按区间") or one per period of a unit within a range
// ("按天": day, ISO week, month or quarter, at most 200 days).

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::modules::contracts {

struct TGanttItem {
    QString Node, ParentNode, Name;
    QDate Start, End; // invalid: not set
};

class TGanttChart {
public:
    enum class Mode { Points, Periods };
    enum class Unit { Quarter, Month, Week, Day };
    enum class Upper { Year, Quarter, Month, Week };
    static constexpr int MaxDays = 200;

    struct Column {
        QChar Kind; // 'D' point or day, 'W', 'M', 'Q'
        QDate Date; // the first day of the range within the period
        QString Title; // lines split by "|"
    };

    std::vector<TGanttItem> Items;
    Mode ViewMode = Mode::Points;
    Unit PeriodUnit = Unit::Day;
    Upper TitleUpper = Upper::Week;
    bool MultiLineTitles = false;
    QDate From, To; // the range of the period columns

    // Whether the range may be shown by periods: at most MaxDays whole days.
    static bool DaySpanFits(const QDate& from, const QDate& to);
    static constexpr const char* DaySpanMessage = "进度时间跨度太大，无法显示。请重新选择时间区间";

    // Shows a level (empty: the top); false when the node has no children.
    bool ShowLevel(const QString& parentNode);
    const QString& Level() const { return m_level; }
    // The level above the current one (the parent of its parent item).
    QString UpperLevel() const;
    // Rebuilds the columns and rows of the current level.
    void Rebuild();

    const std::vector<Column>& Columns() const { return m_columns; }
    const std::vector<const TGanttItem*>& Rows() const { return m_rows; }
    bool Marked(int row, int column) const { return m_marks[size_t(row)][size_t(column)]; }
    // The distinct dates of the level's items, in order.
    std::vector<QDate> DatePoints() const;

    // ISO week of a day: its week-year and number (the week holds the year's Thursday).
    static std::pair<int, int> IsoWeek(const QDate& day);

private:
    QString periodKey(const QDate& day) const;
    QString titleOf(const Column& c) const;
    bool covers(const TGanttItem& item, const Column& c) const;
    QString m_level;
    std::vector<Column> m_columns;
    std::vector<const TGanttItem*> m_rows;
    std::vector<std::vector<bool>> m_marks;
};

} // namespace orvia::modules::contracts
