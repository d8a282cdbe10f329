#pragma once
// "计量登记统计表": every measured value with its bill, department, operator,
// date, employee, type, unit, income bill and pay, grouped by department
// levels, operator, type levels and employee, values and pay summed. A parent
// type takes in its sub-types; the operators are limited to the user's.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::payroll {

class TReportTCE012From : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCE012From(QWidget* parent = nullptr);

    TvqLookUpTreeView* qAssessTypeNo = nullptr;
    TvqLookUpComboBox2* qIncomeEmpNo = nullptr;

    QString ConditionText() override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::payroll
