#pragma once
// "付款计划": the dated amounts a purchase or expense contract plans to pay,
// with what the payments linked to each row paid of it. From an audited row
// with something left the user pays directly ("付款"), applies for payment
// ("付款申请") or links payments made before ("关联"); a contract is paid
// one way or the other, never both. "查看付款申请" lists its applications.

#include "modules/contracts/lines/TContractPlanTab.h"

#include <functional>
#include <memory>

namespace orvia {
class TvqBaseInputForm;
class TvqDialog;
}
namespace orvia::modules::cash {
class IFundBillForm;
class TTCB002_SelDialog;
}

namespace orvia::modules::contracts {

class TTBF001DetailForm : public TContractPlanTab {
    Q_OBJECT
public:
    explicit TTBF001DetailForm(QWidget* parent = nullptr);
    ~TTBF001DetailForm() override;

    TAction *ActPay = nullptr, *ActPayApply = nullptr, *ActRelate = nullptr, *ActViewTCB020 = nullptr;
    // Why the current row may not be applied for (operation 1) or paid directly (2); empty when it may.
    QString PayOrApplyRefusal(int operation) const;
    void Pay();
    void PayApply();
    void Relate();
    // Seams: the cash-or-bank choice, the payment picker; the forms made from the row, while they live.
    std::function<int(TvqDialog&)> runMediumDialog;
    std::function<int(cash::TTCB002_SelDialog&)> runPaymentPicker;
    cash::IFundBillForm* PaymentForm() const { return m_payment; }
    TvqBaseInputForm* ApplyForm() const { return m_apply.get(); }

protected:
    void BeforeApplyTabPope() override;
    void RefreshActions() override;

private:
    std::unique_ptr<TvqBaseInputForm> m_apply;
    cash::IFundBillForm* m_payment = nullptr;
};

} // namespace orvia::modules::contracts
