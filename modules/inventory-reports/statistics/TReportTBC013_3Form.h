#pragma once
// "仓库商品结存表": the stock-in and stock-out lines of the days with the
// running balance after each, per product (and company, depot and storage
// place as grouped); a group sums what came in and went out, and its balance
// is what its balances held after their last line.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TReportTBC013_3Form : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTBC013_3Form(QWidget* parent = nullptr);

    TRadioGroup* GroupAffim = nullptr;
    QCheckBox *CheckOnlyShowInOut = nullptr, *CheckBoxRK = nullptr, *CheckBoxCK = nullptr, *CheckBoxJC = nullptr;

    QString ConditionText() override;

protected:
    bool UseTempView() override { return false; }
    void FormCreate() override;
    void FormShow() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void AfterQuery(TDataSet& result) override;
    void AfterGridStyleChanged() override;
    void ApplyColumnVisibility() override;

private:
    // The three column boxes from the grid's columns, without their clicks.
    void SyncColumnChecks();
    void ColumnBoxClicked(QCheckBox* box, const char* field);
};

} // namespace orvia::modules::inventory_reports
