#pragma once
// "商品进货统计表": the approved receipt and purchase-return lines of the
// business days, a return counted negative, with each line's paid and unpaid
// share, summed by the groups chosen down to the product, the supplier class
// levels offered while the party type is the supplier.

#include "modules/inventory-reports/statistics/TPurchaseLinesReportForm.h"

namespace orvia::modules::inventory_reports {

class TTBC001ReportFormEx : public TPurchaseLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001ReportFormEx(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *QBatch = nullptr, *qBrdClsNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBC001,VBC002"); }

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;

private:
    bool m_shown = false;
};

} // namespace orvia::modules::inventory_reports
