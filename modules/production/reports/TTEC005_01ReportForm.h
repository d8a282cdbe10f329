#pragma once
// "生产工时统计表": the operations of the job tickets completed in a period,
// how many were done with their standard and effective hours, summed by the
// levels chosen: month, company, department levels, product class levels,
// operator, product and operation.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::production {

class TTEC005_01ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC005_01ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* QProduceMan = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEB005_01"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::production
