#pragma once
// "批量设置可超金额": how the over-budget allowance of every shown budget line
// is set at once, by a percentage of the line's amount or as a fixed amount.
// The dialog collects the way and the value; the budget form applies them.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

class QLineEdit;
class QRadioButton;

namespace orvia::modules::budgets {

class TOverBudgetSumDlg : public TvqDialog {
    Q_OBJECT
public:
    enum Way { ByPercent = 0, ByAmount = 1 };
    explicit TOverBudgetSumDlg(QWidget* parent = nullptr);

    QLineEdit* PercentEdit() const { return m_percent; }
    QLineEdit* AmountEdit() const { return m_amount; }
    void ChooseWay(Way way);
    // "确定": the refusal shown when the chosen way's value is empty, empty when accepted.
    QString Confirm();
    Way ChosenWay() const { return m_way; }
    Currency Value() const { return m_value; }

    // The allowance of a line of `amount` by the way and value, to the cent, halves to even.
    static Currency Allowance(Way way, const Currency& value, const Currency& amount);

private:
    QLineEdit *m_percent = nullptr, *m_amount = nullptr;
    QRadioButton *m_byPercent = nullptr, *m_byAmount = nullptr;
    Way m_way = ByPercent;
    Currency m_value;
};

} // namespace orvia::modules::budgets
