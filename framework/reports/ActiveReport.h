#pragma once
// The report data of a formatted page: its rows are the items of an item
// tree over period columns (an opening column and one per period), each
// cell computed by a calculator over the item's data origin for the
// column's period. The items and origins come from two queries; the rows go
// into the report's own dataset, which the pager shows like a group tree
// whose root (the item root) is never a row.

#include "framework/reports/ReportItem.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/db/ClientDataSet.h"

#include <functional>
#include <memory>

namespace orvia {

// What computes one value of an origin over a period, and opens the rows
// behind it (the report formula engine gives it).
class TCalculate {
public:
    virtual ~TCalculate() = default;
    virtual Variant Calculate(const TDataOrigin& origin, const DateTime& start, const DateTime& end, int kind) = 0;
    virtual std::unique_ptr<TDataSet> OpenSource(const TDataOrigin& origin, const DateTime& start, const DateTime& end)
    {
        return nullptr;
    }
    // After each period column (total, done); true cancels the rest.
    std::function<bool(int total, int done)> OnProgress;
};

class TActiveReport : public TReportData {
public:
    TActiveReport();
    ~TActiveReport() override;

    // After each period column (total, done); true cancels the rest: the remaining values are 0.
    std::function<bool(int total, int done)> OnProgress;
    // Set when the last computation was cancelled: its zeros are no results.
    bool Incomplete = false;
    // Heirs that compute their rows themselves fill Rows here (self, first ID).
    std::function<void(TActiveReport&, int)> OnBuildRows;
    // Opens a query of the account set (the item and origin queries).
    std::function<std::unique_ptr<TDataSet>(const QString& sql)> OpenQuery;

    int ItemCount = 0;
    // 1: the comparison layout (four values per period).
    int ColumnMode = 0;
    bool BuiltExternally = false;
    // One integer argument (QueryParam) each, as "%d".
    QString ItemSql;
    QString OriginSql;
    // "0"/"1" four times: the opening column, the period values, the running
    // totals, the running total of the last period.
    QString ComputeFlags = QStringLiteral("1111");
    TCalculate* Calculator = nullptr;
    DateTime PeriodStart;
    DateTime PeriodEnd;
    int QueryParam = 0;
    // The item root, never shown.
    TReportItem RootItem;
    TDateColumns DateColumns;
    TDataOrigins Origins;
    // The rows as built, before anything changed them.
    TClientDataSet Snapshot;

    void SetColumnMode(int mode);
    void BuildTree(int firstId) override;
    TGroupNode* GetRoot() const override;
    void FillRows(const std::vector<TRecordNode*>& nodes, TDataSet& target) override;
    // Mark, ID, PID, RcdFlg, ReportItemName and the period columns; in a
    // dataset other than the rows, Mark is calculated (the rows' check marks).
    void PrepareDataSet(TDataSet& target) override;
    // The deepest item level (0 without rows).
    int GetLevelCount() const override;
    // The rows behind a cell (a period column of the item's origin); none without.
    std::unique_ptr<TDataSet> OpenCellSource(TRecordNode& node, const QString& fieldName);
    // The names of the period fields, in order.
    QStringList PeriodFieldNames() const;

    void LoadItems();
    void ComputeValues();
    void WriteRows();

private:
    bool progress(int total, int done);
    QString argued(const QString& sql) const;
    TClientDataSet m_rows;
};

// A page whose rows are fetched, not computed (its record node's OnBuildRows
// fills Rows): the grid's dataset takes the rows' own fields.
class TFetchedRowsReport : public TActiveReport {
public:
    void PrepareDataSet(TDataSet& target) override;
};

// The record node of a formatted page: its level buttons count from the first item level.
class TReportRecordNodeActive : public TReportRecordNode {
public:
    std::function<void(TActiveReport&, int)> OnBuildRows;
    std::function<std::unique_ptr<TDataSet>(const QString& sql)> OpenQuery;
    TCalculate* Calculator = nullptr;
    DateTime PeriodStart;
    DateTime PeriodEnd;
    QString ItemSql;
    QString OriginSql;
    QString ComputeFlags = QStringLiteral("1111");
    int ColumnMode = 0;
    int QueryParam = 0;
    // Makes the page data when a page needs a report of its own kind (user reports); else a TActiveReport.
    std::function<std::unique_ptr<TActiveReport>()> MakeReport;

    std::unique_ptr<TReportData> CreateReportData() override;

protected:
    int ButtonDepth(int level) const override { return level + 1; }
};

} // namespace orvia
