#pragma once
// Two sample report heirs over fixture procedures, each the page a module's
// report reads as: a sales summary (customer, month as a date item; sums,
// a ratio and an overdue status) and a balance report (balances by customer
// and YEARMONTH, two pages by bill state).

#include "framework/forms/reports/TvqReportFormExtend.h"

#include <functional>

namespace orvia::samples {

// The fixture procedures "RptSampleSales;1" and "RptSampleBalance;1" (once per process).
void RegisterSampleReportProcedures();

class TSampleSalesReport : public TvqReportFormExtend {
    Q_OBJECT
public:
    explicit TSampleSalesReport(QWidget* parent = nullptr);
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void GetViewSql(TSelectItems& items, QString& sql) override { sql = ViewSql; }
    bool UseTempView() override
    {
        if (InThread)
            InThread();
        return !ViewSql.isEmpty();
    }
    void GetColumnOrder(QString& columns) override { columns = ColumnOrder; }
    void AfterCreate() override
    {
        if (OnAfterCreate)
            OnAfterCreate(*this);
    }
    // The heir's own declarations (lookup bindings, say), run while the form is made.
    std::function<void(TSampleSalesReport&)> OnAfterCreate;
    void ApplyDataLimits() override
    {
        if (OnApplyDataLimits)
            OnApplyDataLimits(*this);
    }
    // The heir's data limits (its period pickers bound to the date guard, say), run at the first show.
    std::function<void(TSampleSalesReport&)> OnApplyDataLimits;
    // The columns the grid may show (empty: all).
    QString ColumnOrder;
    // Run in the report thread before the query (a latch, say).
    std::function<void()> InThread;
    // Adds group items after the sample's own.
    std::function<void(TSelectItems&)> MoreGroupItems;
    QString ViewSql;
};

class TSampleBalanceReport : public TvqReportFormExtend {
    Q_OBJECT
public:
    explicit TSampleBalanceReport(QWidget* parent = nullptr);
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void CreatePages() override;
    bool UseTempView() override { return false; }
};

// The sales summary with a discount column that is zero on every row, and the switch that hides such columns.
class TDiscountSalesReport : public TSampleSalesReport {
    Q_OBJECT
public:
    explicit TDiscountSalesReport(QWidget* parent = nullptr);
    void InitTotalVariants(TAggregateList& list) override;
    bool HasZeroColumnSwitch() override { return true; }
};

// The balance report under a code whose rights tables name its amounts.
class TLeashedBalanceReport : public TSampleBalanceReport {
    Q_OBJECT
public:
    using TSampleBalanceReport::TSampleBalanceReport;
};

// A report class the bill-trace mapping names (bill numbers in "BLNO", their kinds in "BLKINDNO").
class TTBC007ReportForm : public TSampleSalesReport {
    Q_OBJECT
public:
    using TSampleSalesReport::TSampleSalesReport;
};

// A report class whose rows reference two bills (the bill and the one it was shifted to).
class TTBC001ReportForm : public TSampleSalesReport {
    Q_OBJECT
public:
    using TSampleSalesReport::TSampleSalesReport;
};

// The sales summary under a code of its own, with related objects.
class TRelatedSalesReport : public TSampleSalesReport {
    Q_OBJECT
public:
    using TSampleSalesReport::TSampleSalesReport;
};

// A statement of items over months (a formatted page): income items from
// literal queries, each origin's value the origin's text x 10 + the period's
// month (0 for the opening column).
class TSampleItemReport : public TvqReportFormExtend {
    Q_OBJECT
public:
    explicit TSampleItemReport(QWidget* parent = nullptr);
    ~TSampleItemReport() override;
    void CreatePages() override;
    bool UseTempView() override { return false; }
    // The month columns ("202401", ...), as the dynamic views give theirs.
    void GetTrendPeriods(QStringList& fields) override;
    // Its columns' captions, as the statement views give theirs.
    void SetupDataSetFields(TDataSet& dataSet) override;
    // The statement's last day (January and February of 2024 by default).
    DateTime LastDay = DateTime::fromDate(2024, 2, 29);

private:
    std::unique_ptr<TCalculate> m_calculator;
};

// The form of a bill kind behind report rows, counting the bills it was made for.
class TOpenedBillForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TOpenedBillForm(QWidget* parent = nullptr) : TvqRootForm(parent) { ++Made; }
    static inline int Made = 0;
};

} // namespace orvia::samples
