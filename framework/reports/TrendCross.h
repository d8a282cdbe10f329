#pragma once
// The cross of a report's group tree for its trend window: below the top
// node T (the chosen node's parent), the Y rows are the groups of the levels
// 1 .. levels-1 (the Y path), the X items the values of level `levels` or the
// report's statistic fields, each cell the sum of one aggregate.
//
// The cells are summed in one pass over the groups of the X level, into a
// hash keyed by (Y row, X item): no filter texts, so any group value (a quote
// in it too) is matched exactly.

#include "platform/core/Currency.h"
#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

class TRecordNode;

struct TTrendCrossRequest {
    const TRecordNode* Source = nullptr;
    int LevelCount = 2;
    // false "单值": one statistic; true "多值": every statistic item.
    bool MultiValue = false;
    // 1: the Y rows are the Y path's groups; 2: the X level's values.
    int XYMode = 1;
    bool IncludesTotal = false;
    bool ParentsFirst = false;
    // The aggregate names in the order of a group node's values.
    QStringList AggregateNames;
    // "单值": the statistic's field name.
    QString Statistic;
    // "多值": the statistic items, display name + tab + field name.
    QStringList StatisticItems;
    // The X-level value ("多值", mode 1), empty: every value ("合计").
    bool XLevelFiltered = false;
    QString XLevelValue;
    // The Y path ("多值", mode 2), empty: every path ("合计").
    QStringList YPath;
    // The Y or the X choice reads "年月".
    bool MonthChoice = false;
};

struct TTrendCrossResult {
    // Rows: the X items; columns: the Y rows (labels with their markup).
    std::vector<std::vector<Variant>> Matrix;
    int MaxLevel = 0;
    int YearMonthLevel = 0;
};

struct TTrendCrossRow {
    int Level = 0;
    QString Group;
    // The values at depths 0 .. Level (mode 1), or at the X level (mode 2).
    QStringList Path;
    bool ByXLevel = false;
    bool Empty = false; // an added month: it selects nothing
};

class TTrendCross {
public:
    static TTrendCrossResult Build(const TTrendCrossRequest& request);

    // The top node: the source's parent, or the source at the top.
    static const TRecordNode* TopOf(const TRecordNode* source);
    // 1 or 2: the level of "YEARMONTH" under the top node; 0 none.
    static int GetYearMonthLevel(const TRecordNode* top, int levels);
    static QString FindGroupFieldName(const TRecordNode* node, int depth);
    // Every month from the first to the last "yyyyMM" of the sorted list; empty
    // when their first six characters are no year and month.
    static QStringList ExpandMonthRange(const QStringList& sorted);
    // The distinct values of the X level, sorted.
    static QStringList CollectLevelValues(const TRecordNode* top, int levels);
    // The distinct Y paths in tree order, each the values of depths 1 .. levels-1.
    static std::vector<QStringList> CollectLevelPaths(const TRecordNode* top, int levels);
    static QString IndentText(int n) { return QString(n * 2, u' '); }
    static QString ValueText(const Variant& value);
};

} // namespace orvia
