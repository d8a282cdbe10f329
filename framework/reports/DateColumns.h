#pragma once
// The period columns of an item report: an opening column up to the begin
// date, then one column per month from the begin date's month to the end
// date's (each month runs to the first moment after it, the last one to the
// day after the end date). In comparison mode there are exactly four: the
// opening column twice and the whole range twice, the second of each pair
// marked Kind 1. The data origins hold the sources of item values, one value
// per column.

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QString>
#include <deque>
#include <vector>

namespace orvia {

class TDataSet;

struct TDateColumn {
    DateTime StartDate; // 0 for the opening column
    DateTime EndDate;   // the moment after the period; the begin date for the opening column
    QString Caption;    // "beginning", "beginning_1", "YYYYMM" or "YYYYMM_1"
    int Kind = 0;       // 1: the second column of a pair in comparison mode

    DateTime GetStartDate() const { return StartDate; }
    DateTime GetEndDate() const { return EndDate; }
    const QString& GetCaption() const { return Caption; }
};

class TDateColumns {
public:
    // 1: comparison mode; anything else: a column per month.
    void SetMode(int mode) { m_comparison = mode == 1; }
    bool ComparisonMode() const { return m_comparison; }
    // Adds the opening column and the period columns (the collection is not
    // emptied first); the number of columns afterwards.
    int AddPeriodColumns(const DateTime& endDate, const DateTime& beginDate);
    int Count() const { return int(m_columns.size()); }
    const TDateColumn& Item(int i) const { return m_columns[size_t(i)]; }
    void Clear() { m_columns.clear(); }

private:
    bool m_comparison = false;
    std::vector<TDateColumn> m_columns;
};

struct TDataOrigin {
    QString ItemNo;
    int OriginNo = 0;
    QString Extra;
    QString OriginKind; // "subitem": no values of its own per period
    QString OriginText;
    int State = 0;
    std::vector<Variant> Values;
};

class TDataOrigins {
public:
    // One origin per row: OriginNo from column 1, OriginKind from 2, OriginText from 3 (column 0 is not read).
    int LoadFromDataSet(TDataSet& dataSet);
    // The first origin of that number, or null.
    TDataOrigin* FindByNo(int originNo);
    int Count() const { return int(m_origins.size()); }
    TDataOrigin& Item(int i) { return m_origins[size_t(i)]; }
    // A further origin; the items' pointers to the others stay valid.
    TDataOrigin& Add(TDataOrigin origin);
    void Clear() { m_origins.clear(); }

private:
    std::deque<TDataOrigin> m_origins;
};

} // namespace orvia
