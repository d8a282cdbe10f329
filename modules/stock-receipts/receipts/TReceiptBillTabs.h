#pragma once
// The payment bills ("付款单") and purchase invoices ("采购发票") of a goods
// receipt: two tab forms below the receipt, made once the form has its data
// module; "付款" and "新增发票" beside the receipt's title run their actions;
// the printed receipt carries both lists; "细表权限" sets the rights of the
// pages shown.

#include <QString>

class QPushButton;

namespace orvia {
class TvqQueryInputForm;
namespace print {
class TBillPrintTemplate;
}
} // namespace orvia

namespace orvia::modules::purchasing {
class TTBA004DetailForm;
} // namespace orvia::modules::purchasing

namespace orvia::modules::cash {
class TTCB002DetailForm;
} // namespace orvia::modules::cash

namespace orvia::modules::stock_receipts {

class TReceiptBillTabs {
public:
    // The buttons go onto the title bar; the tabs wait for Create.
    TReceiptBillTabs(TvqQueryInputForm& form, const QString& kind);

    void Create();
    bool Created() const { return m_payments != nullptr; }
    // The listed receipt's states, for what the tabs allow.
    void ShowListed(const QString& processState, const QString& actionState);
    // "付款" and "新增发票": the tab's action where it may run, else the refusal.
    void Pay();
    void AppendInvoice();
    // Below the printed goods lines, from `y` on: the payment bills, then the invoices.
    void AddToPrint(print::TBillPrintTemplate& printTemplate, int x, int y);
    // The page codes of the tabs shown, for the rights dialog ("FKD,CGFP").
    QString ShownPages() const;

    cash::TTCB002DetailForm* Payments() const { return m_payments; }
    purchasing::TTBA004DetailForm* Invoices() const { return m_invoices; }
    QPushButton* PayButton() const { return m_payButton; }
    QPushButton* InvoiceButton() const { return m_invoiceButton; }

private:
    TvqQueryInputForm& m_form;
    QString m_kind;
    cash::TTCB002DetailForm* m_payments = nullptr; // owned by its page
    purchasing::TTBA004DetailForm* m_invoices = nullptr;
    QPushButton* m_payButton = nullptr;
    QPushButton* m_invoiceButton = nullptr;
};

} // namespace orvia::modules::stock_receipts
