#pragma once
// "辅助材料领用统计表": the requisition and return lines of the products marked
// as auxiliary material, a return negative, by year-month, company,
// department, business type, material class and material.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

namespace orvia::modules::inventory_reports {

class TTBC028_02ReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC028_02ReportForm(QWidget* parent = nullptr);

    QString ConditionText() override;

protected:
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::inventory_reports
