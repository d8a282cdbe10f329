#pragma once
// "采购返款返还统计表": what the approved receipts took of their suppliers'
// rebates and what the returns gave back (negative), by month, company,
// supplier, brand class, department levels, buyer and supplier class levels.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QLineEdit;

namespace orvia::modules::inventory_reports {

class TTBC001_7ReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_7ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qCust = nullptr, *qBrdClsNo = nullptr;
    TvqLookUpTreeView* QProviderCls = nullptr;
    QLineEdit* QContractNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBC001_07"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::inventory_reports
