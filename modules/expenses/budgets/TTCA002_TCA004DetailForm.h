#pragma once
// "报销分页": the tab of the budget form with the expense claims charged to the
// listed budget. "报销" starts a claim from the budget (its department,
// contract and project, charged to it) in the claim form, and only while the
// budget is executable, in force and open.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <functional>

namespace orvia::modules::expenses {
class TTCA004Form;
}

namespace orvia::modules::budgets {

class TTCA002_TCA004DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTCA002_TCA004DetailForm(QWidget* parent = nullptr);
    ~TTCA002_TCA004DetailForm() override;

    // The owner's listed budget: executable, its process and close states.
    void SetOwnerState(bool executable, const QString& processState, const QString& actionState);
    // "报销": a new claim in the claim form, charged to the budget; the claim form, or none when refused.
    expenses::TTCA004Form* AppendClaim();

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void RefreshActions() override;

private:
    bool m_executable = false;
    QString m_processState, m_actionState;
    std::unique_ptr<expenses::TTCA004Form> m_claims;
};

} // namespace orvia::modules::budgets
