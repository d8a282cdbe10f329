#pragma once
// "采购发票": the tab of the purchase invoices of a goods receipt or a
// contract, below the host's own bill. It lists the invoices of the bill's
// verification group, makes a new invoice for the bill through the invoice
// form (for what the bill has not had invoices for; only an active bill in
// effect takes one), and deletes an invoice together with its place in the
// group. Its actions follow the operator's rights on the tab's page "CGFP".

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <memory>

namespace orvia::modules::purchasing {

class TTBA004Form;

class TTBA004DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA004DetailForm(QWidget* parent = nullptr);
    ~TTBA004DetailForm() override;

    // The host's bill kind (also its table: "TBC001" or "TBC046") and states, before each ShowBillDetail.
    void SetOwnerBill(const QString& kind, const QString& processState, const QString& actionState);
    TAction* ActApp = nullptr;
    TAction* ActDeleteCGFP = nullptr;
    // "新增发票": refused for a closed bill or one not in effect; else the invoice form, unseen until now,
    // shows a new invoice of the bill, which the tab lists once saved.
    void AppendInvoice();
    // "删除发票" of the current row, after the question (phrase 1002).
    void DeleteInvoice();
    // The invoice form the tab made its invoice in.
    TTBA004Form* InvoiceForm() const { return m_invoiceForm.get(); }
    // Shows the invoice form for the new invoice (tests answer it); empty: modally.
    std::function<int(TTBA004Form&)> runInvoiceForm;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("Price,Taxrate,InvVerifyNo"); }
    void BeforeApplyTabPope() override;

private:
    TTBA004Form& invoiceForm();
    void refreshOwnActions();

    TActionList* m_actions = nullptr;
    std::unique_ptr<TTBA004Form> m_invoiceForm;
    QString m_kind, m_processState, m_actionState;
};

} // namespace orvia::modules::purchasing
