#pragma once
// "付款单": the cash and bank payments made for the bill on screen (a goods
// receipt, a sales return), below the bill. "付款" makes a payment of what
// the bill's pool entry still has open, in the cash or bank payment form the
// user chooses, for the bill's supplier, company, department and employee;
// once a payment settles the entry it offers to take that payment back.
// "取消付款" deletes the current payment, "付款确认" and "取消确认" confirm it
// or take the confirmation back, each through the payment's own form.
// Payments are made and confirmed only while the bill is in effect; the
// actions follow the operator's page rights "FKD".

#include "framework/forms/queryinput/TFundBillTab.h"

#include <functional>
#include <memory>

class QFrame;

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::cash {

class TTCB002Form;

class TTCB002DetailForm : public TFundBillTab {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB002DetailForm(QWidget* parent = nullptr);
    ~TTCB002DetailForm() override;

    // Page rights of the tab's operations.
    static constexpr int PayHandle = 297, CancelPayHandle = 209, ConfirmHandle = 208;

    TAction* ActPay = nullptr;         // "付款"
    TAction* ActDelete = nullptr;      // "取消付款"
    TAction* actCheck = nullptr;       // "付款确认"
    TAction* actCancelCheck = nullptr; // "取消确认"
    void Pay();
    void CancelPayment();
    void ConfirmPayment(bool confirm);
    void RefreshActions() override;

    // The view the tab lists the payments from, by the owner bill's kind and number (ShiftToBlKindNo,
    // ShiftToBN): by default the payments made from the bill; a claim lists those that settle its entries.
    void SetPaymentsView(const QString& view) { m_view = view; }
    // The form of the payment being made from the tab, while it lives.
    TTCB002Form* PaymentForm() const { return m_paymentForm.get(); }
    // Seams: the cash-or-bank choice, and each payment form the tab runs its work through.
    std::function<int(TvqDialog&)> runKindDialog;
    std::function<void(TTCB002Form&)> preparePaymentForm;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("ID"); }
    void BeforeApplyTabPope() override;
    bool event(QEvent* e) override;

private:
    QString currentState() const;
    QString current(const char* field) const;
    bool hasRows() const;
    void guarded(const std::function<void()>& work);
    void changed();

    QFrame* m_panDelete = nullptr;
    QString m_view = QStringLiteral("VCB002_5");
    std::unique_ptr<TTCB002Form> m_paymentForm;
};

} // namespace orvia::modules::cash
