#include "modules/expenses/budgets/TTCA002_TCA004DetailForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "platform/ui/Action.h"

namespace orvia::modules::budgets {

TTCA002_TCA004DetailForm::TTCA002_TCA004DetailForm(QWidget* parent)
    : TBudgetBillsPage({QStringLiteral("VCA004"), QStringLiteral("ShiftToBlKindNo"), QStringLiteral("ChargeExpenseNo"),
                        {QStringLiteral("ChargeExpenseNo"), QStringLiteral("ExpenseSum"), QStringLiteral("RenderAccountDt"), QStringLiteral("RecDt"),
                         QStringLiteral("Memo")}},
                       QStringLiteral("报销分页"), QStringLiteral("报销"), parent)
{
    setObjectName(QStringLiteral("TCA002_TCA004DetailForm"));
    Action(QStringLiteral("ActNew"))->OnExecute = [this](TAction*) { AppendClaim(); };
}

TTCA002_TCA004DetailForm::~TTCA002_TCA004DetailForm() = default;

expenses::TTCA004Form* TTCA002_TCA004DetailForm::AppendClaim()
{
    if (!NewBillAllowed() || !DataModule()) return nullptr;
    if (!m_claims)
        m_claims.reset(qobject_cast<expenses::TTCA004Form*>(
            CreateObjectForm(&expenses::TTCA004Form::staticMetaObject, QStringLiteral("TCA004"), ShowHidden)));
    return StartBill(m_claims.get(), QStringLiteral("ShiftToBlKindNo")) ? m_claims.get() : nullptr;
}

TTCA002_TCB002DetailForm::TTCA002_TCB002DetailForm(QWidget* parent)
    : TBudgetBillsPage({QStringLiteral("VCA002_Payments"), QStringLiteral("BudgetBlKindNo"), QStringLiteral("PayBN"),
                        {QStringLiteral("PayBN"), QStringLiteral("SquareSum"), QStringLiteral("SquareDt"), QStringLiteral("BlProcStateNo"),
                         QStringLiteral("RecDt"), QStringLiteral("Memo")}},
                       QStringLiteral("付款分页"), QStringLiteral("付款"), parent)
{
    setObjectName(QStringLiteral("TCA002_TCB002DetailForm"));
    Action(QStringLiteral("ActNew"))->OnExecute = [this](TAction*) { AppendPayment(); };
}

TTCA002_TCB002DetailForm::~TTCA002_TCB002DetailForm() = default;

TvqBaseInputForm* TTCA002_TCB002DetailForm::AppendPayment()
{
    if (!NewBillAllowed() || !DataModule()) return nullptr;
    // The payment form belongs to the cash area: it is made from its registered code, with the operator's rights.
    if (!m_payments) m_payments.reset(qobject_cast<TvqBaseInputForm*>(OpenObjectFormByCode(*DataModule(), QStringLiteral("TCB002_1"), -1)));
    return StartBill(m_payments.get(), {}) ? m_payments.get() : nullptr;
}

} // namespace orvia::modules::budgets
