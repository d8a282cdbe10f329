#pragma once
// The expense statistics reports' procedures:
//   "RCA004Ex" (@Where, @ViewName, @DateKind): the expense claims of the
//     report's temporary table (rows of vca004_BX) that meet the condition
//     (report terms, every value bound) and the operator's limits of the
//     report "TCA004Report", by day and claim; @DateKind 1 dates them by the
//     day they were handed in (RenderAccountDt), else by the day the expense
//     arose (pDt).
//   "RCA002" (@Where, @ViewName, @UnAuditing): the budget lines of the
//     report's temporary table (rows of VCA002_01) that meet the condition and
//     the operator's departments of "TCA002Report", by budget and subject,
//     each with the figures of its subject as the budget form reads them
//     (BudgetUsage.h): BudgetSumTrue, AdjSumDetail, BudgetSum (both),
//     ExpenseSum (what used it), RemainBudgetSum, PaySum (0: a payment has
//     no subject), DoRate and ExecuteCircs.
//   "RCA002_01" (@Where, @ViewName, @UnAuditing): the expense budgets of the
//     report's temporary table (rows of VCA002) that meet the condition and
//     the operator's departments of "TCA002_01Report", by start day and
//     number, each with BudgetTatalSum (the budget after its adjustments),
//     ExpenseSum1 (its claims and its split budgets' claims in force, with
//     @UnAuditing those in approval too), BXPaySum (paid on those claims),
//     JZPaySum (payments charged to it directly), PaySum1 (both),
//     RemainBudgetSum (budget less claims and direct payments), DoRate
//     (claims over budget, 0 without a budget) and ExecuteCircs (1 when it
//     has claims).
//   "RCA004_BXFY" (@Where, @ViewName, @DateKind): the apportionment rows of
//     the report's temporary table (rows of VCA004_FTFY) that meet the
//     condition and the operator's limits of "TCA004_BXFYReport", by day and
//     bill; @DateKind 1 dates them by the claim's hand-in (RenderAccountDt),
//     else by the day the expense arose (ApportionDt).
//   "RCA004_FTFY" (@Where, @ViewName): the same over the shared-cost rows
//     (VCA004_FTFY) or the accrual rows (VCA004_JTFY) of the table, under the
//     limits of "TCA004_FTFYReport" or "TCA004_JTFYReport", by month and bill.
//   "RCA029" (@Type, @Where, @ViewName): the period quotas of the table (rows
//     of VCA029 under the operator's departments and employees of
//     "TCA029Report") by period of the range the condition's OperationDt
//     gives (months, quarters or years for @Type 0, 1, 2): for each quota in
//     force in a period the claim shares of its employee on its subject in
//     the period (ExpenseSum, claims not merely made), or one row without
//     a claim, each with the quota (StandardSum) and what it leaves (EndSum).
//   "RCA027" (@Where, @ViewName): the expense applications of the table (rows
//     of VCA027_Ex with what their claims used) that meet the condition and
//     the operator's departments and employees of "TCA027Report", by the day
//     applied for and number.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> expenseReportProcedures();

} // namespace orvia::procedures
