#pragma once
// What the user report window makes of its value columns: the grouping keys
// the engine reads from the chosen group items, the two title parts of a
// value column ("2026年01月|预算|本月": the condition, then the column), the
// order of the columns, and the dates a period condition covers.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace orvia {

class TSelectItems;

// The code of the date item among the group items.
inline const QString PeriodItemCode = QStringLiteral("QJ");

// ";"-separated keys over the chosen items in order: JQ_1/JQ_2/JQ_3 for the
// date item at month, quarter or year, "Field_first_last" for a tree item's
// checked levels, the name field for an item without levels; "JQ_4" in front
// of a list without a period (and alone for no choice).
QString UserReportGroupingKeys(const TSelectItems& items);

// The label split at its first "|"; no second part without one.
std::pair<QString, QString> TitleParts(const QString& label);
// The sort key of a value column: its label with the column's name replaced
// by its order number, so that columns group by the condition and follow the
// column order inside a group (the number padded, so that 10 follows 9).
QString ColumnOrderKey(const QString& label, const QString& columnName, int listSn);

// The dates a condition's period ("2026年01月", "2026年1季", "2026年") covers
// within the run; none for a condition without a period ("全部", a company).
std::optional<std::pair<QDate, QDate>> ConditionPeriodRange(const QString& condition, const QDate& begin, const QDate& end);

} // namespace orvia
