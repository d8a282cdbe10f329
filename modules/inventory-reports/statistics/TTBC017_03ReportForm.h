#pragma once
// "库龄明细统计表": the receipts each depot's stock of a product is made of at
// the end of a cut-off day, with their days in stock and their weights; a
// group's days in stock are its receipts' days weighted by their quantity.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TTBC017_03ReportForm : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC017_03ReportForm(QWidget* parent = nullptr);

    QCheckBox* CheckJRBox = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBC017_03"); }

protected:
    bool UseTempView() override { return false; }
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    bool CheckQueryConditions() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
};

} // namespace orvia::modules::inventory_reports
