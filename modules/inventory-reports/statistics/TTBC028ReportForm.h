#pragma once
// "商品领用统计表": the lines of the requisitions and their returns of the
// business days, a return counted as negative, summed by the groups chosen,
// down to the project levels.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QLineEdit;

namespace orvia::modules::inventory_reports {

class TTBC028ReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC028ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *QExteriorUnit = nullptr, *QBatch = nullptr, *qBrdClsNo = nullptr;
    TRadioGroup* QChargeMark = nullptr;
    QLineEdit* QContratNo = nullptr;

    QString ConditionText() override;

protected:
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::inventory_reports
