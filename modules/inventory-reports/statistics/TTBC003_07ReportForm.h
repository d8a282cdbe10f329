#pragma once
// "采购资金占用表": for one company (or all it may see), what its stock of
// each product ties up over the days: the capital put in, its capital-days
// and the days a unit of it stayed on average.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

namespace orvia::modules::inventory_reports {

class TTBC003_07ReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_07ReportForm(QWidget* parent = nullptr);

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBC003_07"); }

protected:
    bool UseTempView() override { return false; }
    void FormShow() override;
    // No query runs without a company chosen.
    bool CheckQueryConditions() override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
};

} // namespace orvia::modules::inventory_reports
