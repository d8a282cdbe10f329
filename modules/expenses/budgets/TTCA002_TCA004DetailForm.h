#pragma once
// "报销分页": the tab of the budget form with the expense claims charged to the
// listed budget. "报销" starts a claim from the budget in the claim form.

#include "modules/expenses/budgets/TBudgetBillsPage.h"

namespace orvia::modules::expenses {
class TTCA004Form;
}

namespace orvia::modules::budgets {

class TTCA002_TCA004DetailForm : public TBudgetBillsPage {
    Q_OBJECT
public:
    explicit TTCA002_TCA004DetailForm(QWidget* parent = nullptr);
    ~TTCA002_TCA004DetailForm() override;

    // "报销": a new claim in the claim form, charged to the budget; the claim form, or none when refused.
    expenses::TTCA004Form* AppendClaim();

private:
    std::unique_ptr<expenses::TTCA004Form> m_claims;
};

// "付款分页": the payments charged to the listed budget. "付款" starts a payment from the budget in the payment form.
class TTCA002_TCB002DetailForm : public TBudgetBillsPage {
    Q_OBJECT
public:
    explicit TTCA002_TCB002DetailForm(QWidget* parent = nullptr);
    ~TTCA002_TCB002DetailForm() override;

    // "付款": a new payment in the payment form, charged to the budget; the payment form, or none when refused.
    TvqBaseInputForm* AppendPayment();

private:
    std::unique_ptr<TvqBaseInputForm> m_payments;
};

} // namespace orvia::modules::budgets
