#pragma once
// "销售发票": the tab a sales bill's or sales contract's form embeds with the
// invoices of the bill's verification. "新增发票" opens the link window for a
// bill open and in force (a contract only while some of it is left to
// invoice); "删除发票" releases the chosen invoice. Both follow the
// operator's operations 2416 and 2417 on the tab's page "XSFP"; the data
// server checks them again. The tab writes nothing itself.

#include "framework/forms/queryinput/TVQDetailForm.h"
#include "modules/sales/invoices/TTBB004RelateForm.h"
#include "platform/core/Currency.h"

#include <functional>

namespace orvia::modules::sales {

class TTBB004DetailRule : public TDetailRule {
public:
    using TDetailRule::TDetailRule;
    // What is left to invoice on the contract: its amount less the invoices of its verification, `leaveOut` aside.
    Currency GetContractMaxSum(const QString& contractNo, const QString& leaveOut = {});
};

class TTBB004DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBB004DetailForm(QWidget* parent = nullptr);
    ~TTBB004DetailForm() override;

    // The owner's current bill: its table ("TBC003" or "TBC046"), company, customer and states.
    void SetOwnerBill(const QString& ownerTable, const QString& company, const QString& customer, const QString& actionState,
                      const QString& processState);
    // The form told after every change of the bill's invoices.
    QWidget* OwnerForm = nullptr;
    // Shows the link window (tests answer it); empty: modally.
    std::function<int(TTBB004RelateForm&)> runRelateWindow;

    void NewInvoices();
    void DeleteInvoice();

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("InvNo,InvVerifyNo"); }
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    bool event(QEvent* event) override;

private:
    TSalesInvoiceRelate relate(const QString& operation, Currency maximum, const QString& invoiceNo) const;
    QString m_ownerTable, m_company, m_customer, m_actionState, m_processState;
};

// Registers "ShowSalesInvoiceRelate" (bool(const TSalesInvoiceRelate&), on the
// running data module) for the owner forms of other modules.
void RegisterSalesInvoiceRelate();

} // namespace orvia::modules::sales
