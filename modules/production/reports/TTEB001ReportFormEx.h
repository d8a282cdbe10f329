#pragma once
// "生产订单执行情况统计表": per production order line of the period, what
// was ordered, scheduled, completed and received, summed by the levels
// chosen: company, department levels, order date, order, the levels of the
// product's class and the product; narrowed by the order's state and the
// product being a finished product or a part.

#include "modules/sales/reports/TSalesReportForm.h"

class QLineEdit;

namespace orvia::modules::production {

class TTEB001ReportFormEx : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEB001ReportFormEx(QWidget* parent = nullptr);

    QLineEdit* ProduceOrderNo = nullptr; // the numbers that begin with the typed text
    TvqLookUpComboBox2* qPrd = nullptr;
    TRadioGroup *OrdState = nullptr, *PartsMark = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEB001_02"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::production
