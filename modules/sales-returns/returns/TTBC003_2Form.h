#pragma once
// "销货退回单": goods a customer sends back into a depot, entered by hand or
// pulled from an approved delivery ("销货单转入"). A pulled return keeps what
// the delivery gave (its customer, lines, cost prices and rebate lines) and
// leaves only the depot, the dates, the business type, the remark and the
// lines' quantity, price and remark open. A return typed in takes its cost
// from the depot's cost price. The totals are the goods less the rebate given
// back; the last return of a delivery gives back all of its rebate that is
// left. Its goods come back into the depot when it is saved.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>
#include <vector>

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::cash {
class TTCB002DetailForm;
}

namespace orvia::modules::stock_receipts {
class TReturnRebateRows;
}

namespace orvia::modules::sales_returns {

using stock_receipts::TReturnRebateRows;
class TTBC003_2ImportDlg;
class TTBC003_2InputRule;

class TTBC003_2Form : public stock_receipts::TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003_2Form(QWidget* parent = nullptr);
    ~TTBC003_2Form() override;
    static TBillFormDescriptor Describe();

    TTBC003_2InputRule& ReturnRule() const { return *m_rule; }
    TReturnRebateRows& Rebates() const { return *m_rebates; }
    TADODataSet ADOTBC022;
    // "销货单转入": a new return of what is left of a picked delivery; false when the dialog was cancelled.
    bool AppendFromDelivery();
    // Runs the picking dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;
    // Shows a box (tests answer it); none: the message box.
    std::function<void(const QString&)> showNotice;
    // "付款": the payments tab's action where it may run, else "您暂时不能执行付款操作！".
    void Pay();
    cash::TTCB002DetailForm* Payments() const { return m_payments; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void InputTimerTimer() override;
    void RefreshActionStates() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void DoRefreshTimer() override;
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    void RegisterQueryConditions() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBC003_2'"); }
    bool GetDetailPageOption() const override { return true; }
    void FormShow() override;
    void productChanged(TField& product) override;
    void quantityChanged() override;
    void deductions(purchasing::TPurchaseTotals& totals) override;
    // A subclass of another kind (the import view) keeps the return's form.
    TTBC003_2Form(const TBillFormDescriptor& descriptor, const QString& title, QWidget* parent);

private:
    void applySwitchesToDeliveryReturn();
    void build();
    void notice(const QString& text);
    bool pulled() const;
    // Each line's planned cost price in the bill's depot on its business day ("核算成本单价").
    void showPlanPrices();
    void ensurePayments();

    TTBC003_2InputRule* m_rule = nullptr;
    TTBC003_2ImportDlg* m_picker = nullptr;
    TReturnRebateRows* m_rebates = nullptr;
    cash::TTCB002DetailForm* m_payments = nullptr; // owned by its page
    Event<TField&>::Connection m_companyLink;
    std::vector<Event<TField&>::Connection> m_planLinks;
};

} // namespace orvia::modules::sales_returns
