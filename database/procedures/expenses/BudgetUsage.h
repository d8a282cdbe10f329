#pragma once
// What an expense budget holds and what has used it, per budget subject and
// for the whole bill, as every check, list and page reads it.
//
// Used: the claims charged to the budget in "REA", "INS" or "STA" (a claim
// counts on every line of the budget at or above its subject), the payments
// made from it in those states (the whole bill only: a payment has no
// subject), and its sub-budgets: an open one with its whole amount, a closed
// one with what it used itself. Adjustments count when approved ("REA").
//
// A budget's executable value is its amount, plus its adjustments when it is
// a top budget (no parent), plus its overrun allowance when it is an end
// budget (no sub-budget); a change passes while that value plus the change
// still covers what was used.

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace orvia::procedures {

struct BudgetFigure {
    QString subject;   // empty for the whole bill
    Currency budget;   // BudgetSum
    Currency adjusted; // AdjSum: approved adjustments
    Currency allowance; // OverBudgetSum
    Currency used;     // DoSum
};

struct BudgetMarks {
    bool top = true; // IsRootBudget
    bool end = true; // IsLeafBudget
};

BudgetMarks budgetMarks(ProcSql& sql, const QString& budgetNo);
// The top-most ancestor of a budget; the budget itself without a parent, empty when it does not exist.
QString topBudgetOf(ProcSql& sql, const QString& budgetNo);
// One figure per subject of the budget's lines and approved adjustments, in line order;
// the claim `exceptClaim` left out of what was used.
std::vector<BudgetFigure> budgetSubjectFigures(ProcSql& sql, const QString& budgetNo, const QString& exceptClaim = {});
BudgetFigure budgetBillFigure(ProcSql& sql, const QString& budgetNo);
// Whether the executable value of the figure plus `change` still covers what was used.
bool coversUsed(const BudgetMarks& marks, const BudgetFigure& figure, const Currency& change);
// What of the figure is left to use.
Currency budgetBalance(const BudgetMarks& marks, const BudgetFigure& figure);

QString budgetSubjectName(ProcSql& sql, const QString& subjectNo);

// The budget with its parent and the parent's other sub-budgets, or with its own sub-budgets when it
// has no parent; each once, the budget first.
QStringList relatedBudgets(ProcSql& sql, const QString& budgetNo);
// Gives the budget and its related budgets a line with no amounts for each subject of the list that
// neither a line of the budget, nor an ancestor or descendant of one, carries (codes without case;
// a budget that has the subject already is left alone). Errors reach the caller's transaction.
void addSubjectsToBudget(ProcSql& sql, const QString& budgetNo, const QStringList& subjects);

} // namespace orvia::procedures
