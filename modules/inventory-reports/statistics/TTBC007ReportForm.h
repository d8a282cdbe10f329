#pragma once
// "商品调拨统计表": the lines of the transfers of the business days, what left
// the out-depot, what arrived and what is still on the way, with their
// costs, summed by the groups chosen.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

namespace orvia::modules::inventory_reports {

class TTBC007ReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC007ReportForm(QWidget* parent = nullptr);

    QString ConditionText() override;

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::inventory_reports
