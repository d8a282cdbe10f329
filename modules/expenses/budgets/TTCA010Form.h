#pragma once
// "支出预算调整": raises or lowers the amounts of one budget in force, subject
// by subject. The adjustment names its budget and has one line per subject
// with the change; it is in force as it is saved and counts in the budget's
// executable value, never rewriting the budget's own amounts.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>
#include <optional>

class QLineEdit;

namespace orvia::modules::budgets {

class TTCA002CheckFiliationForm;
class TTCA010ImportDialog;
class TMultiSubjectSelForm;

class TTCA010Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA010Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "预算调整" from a budget: refuses a budget not in force, closed or not a
    // top budget (the refusal returned); else starts an adjustment of it with
    // one line per subject of the budget, no change typed yet.
    QString AdjustFromBudget(const QString& budgetNo);
    // "新增" (ActFromTCA002): a new adjustment of the budget and subjects chosen in
    // "选择预算单"; the new bill goes when the dialog is left. True when imported.
    bool AppendFromBudgetList();
    // "选择预算单" of a new adjustment's budget box (BudgetBlNoCustomDlg): another budget chosen in the
    // same dialog; the rows of the former budget go. True when chosen.
    bool ChangeBudget();
    TTCA010ImportDialog* ImportDialog() const { return m_import; }
    std::function<int(TTCA010ImportDialog&)> runImportDialog;
    // "选择调整科目" (actSelSubjects), while an adjustment is entered: its subjects
    // chosen again among its budget's (first those its kind links, in the kind's
    // order, then the others in line order) and its kind's other subjects.
    void ChooseAdjustSubjects();
    std::function<int(TMultiSubjectSelForm&)> runSubjectChooser;
    // Rows of subjects not listed go, listed subjects without a row get one with no change; the others stay as they are.
    void ApplySubjectSelection(const QStringList& subjects);
    // "查看调整": the adjustments of one budget in a window of their own, listed under
    // the operator's data rights. Refused for a budget not in force, a sub-budget and,
    // read-only (BudgetAdjustmentMode 0), a budget without adjustments; the refusal, empty when shown.
    // While linked, "新增" adjusts that budget.
    QString ShowBudgetAdjustments(const QString& budgetNo);
    int BudgetAdjustmentMode = 1;
    const QString& LinkedBudget() const { return m_linked; }
    std::function<int(TTCA010Form&)> runLinkedWindow;
    // Shows the subject pairs that stop a new adjustment (tests answer it); modally when unset.
    std::function<int(TTCA002CheckFiliationForm&)> runFiliationWindow;

    // "新增" stands for the framework's append, which the rights decide and which is then hidden.
    void SetPope() override;

protected:
    void InitNewRecord() override;
    TSqlCondition GetStartCondition() const override;
    bool CheckBeforePost() override;

private:
    QLineEdit *m_qNo = nullptr, *m_qBudget = nullptr;
    TTCA010ImportDialog* m_import = nullptr;
    QString m_linked;
    // "选择预算单" run on the adjustment being entered; its rows numbered after. True on OK.
    bool runBudgetChoice();
    void numberRows();
    // The framework's append, run behind "新增" as the rights allow it.
    bool runAppend();
    std::optional<bool> m_appendAllowed; // none until the rights are applied
};

} // namespace orvia::modules::budgets
