#include "framework/reports/DateColumns.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QDate>

namespace orvia {

namespace {

QString monthCaption(const QDate& d) { return QStringLiteral("%1%2").arg(d.year(), 4, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')); }

// The months of one year's part of the range: each from its 1st to the 1st
// of the next month, the first one from the range's start (the opening column
// ends there, so no day counts twice in the running totals), the last one cut
// at the day after the range's end.
void addMonths(std::vector<TDateColumn>& out, const DateTime& start, const DateTime& end)
{
    const QDate from = start.date(), to = end.date();
    for (int m = from.month(); m <= to.month(); ++m) {
        const QDate first(to.year(), m, 1);
        DateTime next = DateTime::fromQDate(first.addMonths(1));
        if (end.addDays(1) < next)
            next = end.addDays(1);
        const DateTime begins = m == from.month() && start < next ? start : DateTime::fromQDate(first);
        out.push_back({begins, next, monthCaption(first), 0});
    }
}

} // namespace

int TDateColumns::AddPeriodColumns(const DateTime& endDate, const DateTime& beginDate)
{
    m_columns.insert(m_columns.begin(), {DateTime(), beginDate, QStringLiteral("beginning"), 0});
    if (m_comparison) {
        // The opening column twice, then the whole range twice: the second of each pair is Kind 1.
        TDateColumn opening = m_columns.front();
        opening.Caption = QStringLiteral("beginning_1");
        opening.Kind = 1;
        m_columns.insert(m_columns.begin(), opening);
        const QString month = monthCaption(beginDate.date());
        m_columns.push_back({beginDate, endDate.addDays(1), month + QStringLiteral("_1"), 0});
        m_columns.push_back({beginDate, endDate.addDays(1), month, 1});
        return Count();
    }
    const QDate begin = beginDate.date(), end = endDate.date();
    for (int y = begin.year(); y <= end.year(); ++y) {
        DateTime yearStart = DateTime::fromDate(y, 1, 1);
        DateTime yearEnd = DateTime::fromParts(y, 12, 31, 23, 59, 59, 999);
        if (endDate < yearEnd)
            yearEnd = endDate;
        if (yearStart < beginDate)
            yearStart = beginDate;
        addMonths(m_columns, yearStart, yearEnd);
    }
    return Count();
}

int TDataOrigins::LoadFromDataSet(TDataSet& dataSet)
{
    m_origins.clear();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        TDataOrigin origin;
        origin.OriginNo = dataSet.Fields(1).AsInteger();
        origin.OriginKind = dataSet.Fields(2).AsString();
        origin.OriginText = dataSet.Fields(3).AsString();
        origin.State = 1;
        m_origins.push_back(std::move(origin));
    }
    return Count();
}

TDataOrigin& TDataOrigins::Add(TDataOrigin origin)
{
    m_origins.push_back(std::move(origin));
    return m_origins.back();
}

TDataOrigin* TDataOrigins::FindByNo(int originNo)
{
    for (TDataOrigin& o : m_origins)
        if (o.OriginNo == originNo)
            return &o;
    return nullptr;
}

} // namespace orvia
