#pragma once
// "进货单": the goods receipts of a month in a list with their lines below; a
// receipt is entered in the pop-up dialog with its lines, whose amounts follow
// quantity and price and whose historical cost is the depot's cost price of
// the product. Saving books the receipt's goods into the depot's stock.

#include "modules/purchasing/common/TSupplierPrices.h"
#include "modules/stock-receipts/common/TReceiptBillForm.h"

namespace orvia::modules::stock_receipts {

class TTBC001ImportDlg;
} // namespace orvia::modules::stock_receipts

class QPushButton;
class QTimer;

namespace orvia {
class TTBC001PriceForm;
class TTBC001ViewPriceFrm;
} // namespace orvia

namespace orvia::modules::purchasing {
class TPaymentTermsPages;
class TTBA013ImportDialog;
} // namespace orvia::modules::purchasing

namespace orvia::modules::stock_receipts {

class TTBC001InputRule;
class TReceiptBillTabs;
class TReceiptRebates;

class TTBC001Form : public TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001Form(QWidget* parent = nullptr);
    ~TTBC001Form() override;
    static TBillFormDescriptor Describe();

    TTBC001InputRule& ReceiptRule() const { return *m_rule; }
    // Whether the latest purchase price is shown beside each line (function 8).
    bool RecentPriceOn() const { return m_recentPriceOn; }
    // "从采购订单转入" / "从借入单转入": a new receipt filled from the bill picked in the source dialog;
    // false when the dialog was cancelled (the form is as it was).
    bool AppendFromSource(const QString& sourceKind);
    // Runs the source dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;
    // "从请购单转入": a new receipt of the requested goods picked in the requisition picker, each line
    // linked to its requisition lines; false when the picker was cancelled.
    bool AppendFromRequisitions();
    // "从合同转入": a new receipt of the purchase contract and its open lines picked in the contract
    // picker; a contract's unit that was a customer only becomes a supplier too. False when cancelled.
    bool AppendFromContract();
    // The requisition links of the receipt being entered (TBA019 rows).
    TADODataSet TBA019DataSet;
    // The bill being entered was filled from a source bill.
    bool ImportedBill() const { return m_importedBill; }
    // "限价审批" (true) or "取消限价审批" of the listed receipt, through the price dialog; true when recorded.
    bool LimitPrice(bool approve);
    void ViewPrice();
    // Run the price dialog and the record viewer (tests answer them); none: shown modally.
    std::function<int(TvqDialog&)> runPriceDialog, runPriceView;
    QPushButton* BtnPrice() const { return m_priceButton; }
    // The purchase order is a cross-company one ("跨公司订单").
    bool IsCrossCompanyOrder(const QString& orderNo);
    // The latest price-limit record of the receipt is an approval.
    bool IsPriceApproved(const QString& billNo);
    void RefreshActionStates() override;

    // "返款信息" and "付款设置" of the receipt being entered, written by the rule with it.
    TADODataSet ADOTBC021, TCB008;
    TReceiptRebates& Rebates() const { return *m_rebates; }
    purchasing::TPaymentTermsPages& PaymentTerms() const { return *m_payments; }
    // Payment terms are kept (function 134): loaded, filled and checked.
    bool PaymentTermsOn() const { return m_termsOn; }
    // The credit period follows the plan's latest deadline (0 without one); a deadline before the
    // settlement start makes the plan anew from the credit period.
    void UpdateCreditPeriod();
    // The plan as the credit period gives it: one row at the start day plus its days, nothing due
    // then, the payment method cleared.
    void PlanFromCreditPeriod();
    // The payment plan of the source bill, for a receipt made from it.
    void CopySourcePaymentTerms(const QString& kind, const QString& billNo);
    // The credit-period timer runs (500 ms after its last start).
    bool CreditPeriodPending() const;
    // The receipt's payment bills and purchase invoices below it.
    TReceiptBillTabs& BillTabs() const { return *m_tabs; }

protected:
    void SetFormState(uint8_t state) override;
    std::unique_ptr<TRule> CreateRule() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void productChanged(TField& product) override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    void DoRefreshTimer() override;
    void deductions(purchasing::TPurchaseTotals& totals) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;

private:
    // The price of the product's latest line on an approved receipt, none when it has none.
    Currency recentPrice(const QString& product);
    void openPaymentTerms(const QString& billNo);
    void deadlineChanged();
    QDate startDay() const;
    bool checkSideRows();

    TTBC001InputRule* m_rule = nullptr;
    TTBC001ImportDlg* m_sourcePicker = nullptr;
    purchasing::TTBA013ImportDialog* m_requisitionPicker = nullptr;
    TTBC001PriceForm* m_priceDialog = nullptr;
    TTBC001ViewPriceFrm* m_priceView = nullptr;
    QPushButton* m_priceButton = nullptr;
    bool m_priceButtonApproves = true;
    bool m_importedBill = false;
    purchasing::TSupplierPrices m_supplierPrices;
    bool m_recentPriceOn = false;
    TReceiptRebates* m_rebates = nullptr;
    std::unique_ptr<TReceiptBillTabs> m_tabs;
    purchasing::TPaymentTermsPages* m_payments = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_termHelpers;
    std::vector<Event<TField&>::Connection> m_termLinks, m_receiptMasterLinks;
    std::vector<Event<TDataSet&>::Connection> m_receiptRowLinks;
    Event<TField&, QString&, bool>::Connection m_daysText;
    QTimer* m_creditTimer = nullptr;
    bool m_termsOn = false;
    // While the rows are filled from a source bill their own reactions hold off.
    bool m_importRunning = false;
    bool m_settingCredit = false;
};

} // namespace orvia::modules::stock_receipts
