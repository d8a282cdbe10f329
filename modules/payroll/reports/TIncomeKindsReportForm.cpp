/*
 * Rebuilds the income-kind columns and their totals once the base conditions pass, kinds first
 * because the totals depend on them.
 */
#include "modules/payroll/reports/TIncomeKindsReportForm.h"

#include "framework/reports/Aggregates.h"

namespace orvia::modules::payroll {

bool TIncomeKindsReportForm::CheckQueryConditions()
{
    if (!TOrderLinesReportForm::CheckQueryConditions()) return false;
    ReadKindColumns();
    TotalItems.Clear();
    InitTotalVariants(TotalItems);
    return true;
}

} // namespace orvia::modules::payroll
