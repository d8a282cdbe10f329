#pragma once
// "支出预算调整": raises or lowers the amounts of one budget in force, subject
// by subject. The adjustment names its budget and has one line per subject
// with the change; it is in force as it is saved and counts in the budget's
// executable value, never rewriting the budget's own amounts.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>

class QLineEdit;

namespace orvia::modules::budgets {

class TTCA002CheckFiliationForm;

class TTCA010Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA010Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "预算调整" from a budget: refuses a budget not in force, closed or not a
    // top budget (the refusal returned); else starts an adjustment of it with
    // one line per subject of the budget, no change typed yet.
    QString AdjustFromBudget(const QString& budgetNo);
    // Shows the subject pairs that stop a new adjustment (tests answer it); modally when unset.
    std::function<int(TTCA002CheckFiliationForm&)> runFiliationWindow;

protected:
    void InitNewRecord() override;
    TSqlCondition GetStartCondition() const override;
    bool CheckBeforePost() override;

private:
    QLineEdit *m_qNo = nullptr, *m_qBudget = nullptr;
};

} // namespace orvia::modules::budgets
