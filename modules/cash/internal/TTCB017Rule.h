#pragma once
// The rule of the internal settlement bill: the paying company, the receiving
// company, the kind and the sum are required; every save is checked again on
// the server ("CheckFundBill;1"), and the two sides' confirmations and their
// cancels are one server step each ("ConfirmInternalSettlement;1"), which
// holds the states, the companies, the closed fund months and the paying
// company's balance in the total account.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::cash {

namespace InternalSettlementModes {
inline constexpr int ConfirmPay = 8;
inline constexpr int CancelPay = 4;
inline constexpr int ConfirmReceipt = 7;
inline constexpr int CancelReceipt = 22;
} // namespace InternalSettlementModes

class TTCB017Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    void DoSave(int mode) override;

private:
    QString number() const;
};

} // namespace orvia::modules::cash
