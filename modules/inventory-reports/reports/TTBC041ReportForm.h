#pragma once
// "库存成本调整统计表": the lines of the stock cost adjustments with the stock
// and cost each replaces and what its new unit cost gains or loses on them,
// summed by the groups chosen and always down to the product.

#include "modules/sales/reports/TSalesReportForm.h"

class QLineEdit;

namespace orvia::modules::inventory_reports {

class TTBC041ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC041ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qDepot = nullptr, *qBrand = nullptr, *qCatena = nullptr, *qPrd = nullptr, *qOperationTypeNo = nullptr,
                       *qDutyMan = nullptr;
    TvqLookUpTreeView *PrdClassTree = nullptr, *DutyDeptTree = nullptr;
    QLineEdit* AdjustBlNo = nullptr;

    QString ConditionText() override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void MapGroupFields(const QString& list, QString& mapped) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;

private:
    bool m_brands = false;
};

} // namespace orvia::modules::inventory_reports
