#pragma once
// "工资费用统计表": the apportioned cost of approved income bills by business
// day, employee, department levels, income kind and company, the apportioned
// amounts summed.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::payroll {

class TTCE001_1ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE001_1ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* qIncomeKindNo = nullptr;

    QString ConditionText() override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::payroll
