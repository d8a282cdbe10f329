#pragma once
// The execution figures of an expense budget per budget subject: its amount with
// the effective adjustments, the parent's and the sub-budgets' amounts, what has
// been spent and what paused sub-budgets leave unspent; and the balance of a
// budget for an expense claim, without the claim itself. Money is exact currency.
//
// An expense counts against a budget subject that is its own subject or one of
// its ancestors (the budget subject is a whole key of the expense subject's path).
// Only adjustment bills in state "REA" and claim rows in "REA", "INS" or "STA" count.

#include <QString>

namespace orvia {

class TADOConnection;
class TDataSet;

// Redefines the dataset with the thirteen execution fields (BlNo, BudgetSubjectNo,
// BudgetSubjectCode, BudgetSubjectName, BudgetSum, BudgetBlSum, AdjSum,
// OverBudgetSum, ExpensedSum, ParentBudgetSum, SubBudgetAddUp, CloseRemainSum,
// IsParent: 0 stand-alone, 1 parent, 2 sub-budget) and fills it; it stays empty
// when the budget does not exist. Every subject of the budget's kind is listed.
void BuildBudgetExecDataSet(TDataSet& dataSet, const QString& budgetNo, TADOConnection* connection = nullptr);

// The first nine of those fields: the budget's lines and effective adjustments,
// and the expenses of every claim made from budgets but `claimNo`.
void BuildBudgetBalanceDataSet(TDataSet& dataSet, const QString& budgetNo, const QString& claimNo,
                               TADOConnection* connection = nullptr);

} // namespace orvia
