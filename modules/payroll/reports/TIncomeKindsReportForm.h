#pragma once
// A payroll report with a column per income kind: the kinds are read again
// before each query, and the columns' sums with them.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::payroll {

class TIncomeKindsReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    using TOrderLinesReportForm::TOrderLinesReportForm;

protected:
    bool CheckQueryConditions() override;
    // The kinds made columns for the query to come.
    virtual void ReadKindColumns() = 0;
};

} // namespace orvia::modules::payroll
