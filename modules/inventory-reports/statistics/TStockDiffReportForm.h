#pragma once
// "库存差异统计表": per depot and product, the bill lines that make the book
// stock differ from what the depots hold: booked quantities not yet taken
// into or out of a depot, stock-ins and stock-outs not yet confirmed, bills
// not yet approved, and the difference they make. The switch "显示负库存商品
// 差异" lists those of every product with negative stock, whatever else is
// chosen (never beyond the operator's companies).

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TStockDiffReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStockDiffReportForm(QWidget* parent = nullptr);

    QCheckBox* CheckSepDepotStNum = nullptr;

    QString ConditionText() override;

protected:
    bool UseTempView() override { return false; }
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
};

} // namespace orvia::modules::inventory_reports
