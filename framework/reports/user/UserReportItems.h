#pragma once
// The rows and columns of a user report as the report pages show them: an
// item per report row (under a root that writes no row) holding one figure
// per value column, and the page data that lays out a currency field per
// column:
//
//     Mark, ID, PID, RcdFlg, ReportItemNo, ReportItemName, COL1_0, COL2_1, ...
//
// A figure of 0 is shown empty.

#include "framework/reports/ActiveReport.h"
#include "framework/reports/ReportItem.h"

#include <QString>
#include <memory>
#include <vector>

namespace orvia {

// One value column: its field key, caption ("2008年01月|本月" stacks two
// title rows), the report column and the condition it shows.
struct TUserCol {
    QString Key;
    QString Caption;
    QString ColumnNo;
    QString Condition;
};

using TUserCols = std::vector<std::shared_ptr<TUserCol>>;

class TReportUserItem : public TReportItem {
public:
    static constexpr int RootId = -1000000;

    TReportUserItem();
    int RcdFlg = 0;
    QString ParentNo;

    void SetItemColumns(std::shared_ptr<const TUserCols> columns);
    const TUserCols& Columns() const;
    // Ignored for a key the columns do not have.
    void SetItemValue(const QString& key, const Variant& value);
    Variant GetItemValue(int index) const;
    TReportUserItem* UserChild(int i) const { return static_cast<TReportUserItem*>(Child(i)); }
    // This item's row (not the root's) and then its children's, depth first.
    void CalcItem(TDataSet& rows) const;

private:
    std::shared_ptr<const TUserCols> m_columns;
    std::vector<Variant> m_values;
};

// The key up to and including its first "_" (all of it without one) and the index.
QString MakeColumnFieldName(const QString& key, int index);
// A caption without the leading "全部|" of a run over the whole range.
QString ShownColumnCaption(const QString& caption);

// The page data of a user report page: the fields above instead of the period columns.
class TActiveReportEx : public TActiveReport {
public:
    std::shared_ptr<const TUserCols> Columns;
    TReportUserItem* UserRoot = nullptr;

    // The item tree once it is set, so that the pages show its items.
    TGroupNode* GetRoot() const override;
    // The rows keep their check marks; in any other data set (the grid's) they are the grid's own.
    void PrepareDataSet(TDataSet& target) override;
    // The rows of the item tree into the data set.
    void WriteUserRows(TDataSet& target);
};

// The calculator of a user report page: the figures come with the items, so
// there is nothing to compute or open.
class TUersCalculate : public TCalculate {
public:
    Variant Calculate(const TDataOrigin&, const DateTime&, const DateTime&, int) override { return {}; }
    std::unique_ptr<TDataSet> OpenSource(const TDataOrigin& origin, const DateTime& start, const DateTime& end) override
    {
        return TCalculate::OpenSource(origin, start, end);
    }
};

} // namespace orvia
