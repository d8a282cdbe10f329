#pragma once
// The budgets a payment of "其它应收应付" may be charged to: those of the
// payment's department and of the departments above it, each with what it
// has left, and under the current budget its lines, by subject, with what
// the approved adjustments added. A payment being edited counts its own
// stored amount back into its budget, so that it does not stand against
// itself. OK (or a double click on a line) takes the budget of the current
// line.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

class TPaymentBudgetDialog : public TvqDialog {
    Q_OBJECT
public:
    TPaymentBudgetDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // Lists the department's budgets; `ownBudget` gets `ownAmount` back.
    void OpenBudgets(const QString& deptNo, const QString& ownBudget, const Currency& ownAmount);
    QTableWidget* Rows() const { return m_rows; }
    // The lines of the current budget: subject, amount, over-budget allowance, memo.
    QTableWidget* Lines() const { return m_lines; }
    // The budget of the current line and its project; empty while no line is chosen.
    QString ChosenBudget() const;
    QString ChosenProject() const;

private:
    void showLines();

    TADOConnection& m_connection;
    QTableWidget* m_rows = nullptr;
    QTableWidget* m_lines = nullptr;
    QStringList m_projects;
    QString m_linesOf;
};

// The budget line under a payment: "预算名称：…，预算金额：…，已报金额：…，已付金额：…"; empty for no budget.
QString BudgetInfoText(TADOConnection& connection, const QString& budgetNo);

} // namespace orvia::modules::cash
