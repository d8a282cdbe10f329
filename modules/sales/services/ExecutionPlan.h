#pragma once
// The execution plan of a service order: each service line's quantity spread
// over the months of the order's execution period, one row per line and month.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace orvia::modules::sales {

// The calendar months from the start's month to the end's, both counted; 0
// when the start lies after the end. Days do not count.
int CountPlanMonths(const QDate& start, const QDate& end);

// Each month's share, cut to the cent, and the last month's with the rest,
// so that the months add up to a quantity of at most two decimals.
struct QuantitySplit {
    Currency share, last;
};
QuantitySplit SplitQuantity(int months, Currency quantity);

struct PlanLine {
    QString item;
    Currency num;
};
struct PlanRow {
    QString item;
    int year, month;
    Currency quantity;
};

// The whole plan of the lines over `months` months from the start's month,
// up to the first line without an item.
std::vector<PlanRow> BuildPlan(const QDate& start, int months, const std::vector<PlanLine>& lines);

// The first line whose planned total (to four decimals) differs from its
// quantity; -1 when every line adds up.
int FirstUnplannedLine(const std::vector<PlanLine>& lines, const std::vector<PlanRow>& plan);

} // namespace orvia::modules::sales
