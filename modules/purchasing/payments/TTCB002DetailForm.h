#pragma once
// "付款单": the tab of the payment bills made against a goods receipt, below
// the receipt's own bill. "付款" pays what the receipt still owes in the
// payables pool with one payment bill of the receipt's supplier, company,
// department, employee, number and memo; on a paid receipt it offers to take
// the payment back, which a confirmed payment refuses. Only a receipt in
// effect is paid. Its action follows the operator's rights on the page "FKD".

#include "framework/forms/queryinput/TFundBillTab.h"

namespace orvia::modules::purchasing {

class TTCB002DetailForm : public TFundBillTab {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB002DetailForm(QWidget* parent = nullptr);
    ~TTCB002DetailForm() override;

    TAction* ActPay = nullptr;
    void Pay();
    // The operation of the owner's object that writes the payment bills.
    static constexpr int PayHandle = 2760;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("ID"); }
    void BeforeApplyTabPope() override;

private:
    void payOpenAmount();
    void cancelPayment();
};

} // namespace orvia::modules::purchasing
