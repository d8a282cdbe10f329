#pragma once
// "库存调整报表": the lines of the stock adjustments of the business days,
// a decrease's quantity and cost counted as negative, summed by the groups
// chosen, with the cost price of each group's sums.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

namespace orvia::modules::inventory_reports {

class TTBC011ReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC011ReportForm(QWidget* parent = nullptr);

    TRadioGroup* qadjt = nullptr;

    QString ConditionText() override;

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::inventory_reports
