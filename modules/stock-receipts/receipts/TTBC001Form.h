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

namespace orvia {
class TTBC001PriceForm;
class TTBC001ViewPriceFrm;
} // namespace orvia

namespace orvia::modules::stock_receipts {

class TTBC001InputRule;

class TTBC001Form : public TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001Form(QWidget* parent = nullptr);
    ~TTBC001Form() override;
    static TBillFormDescriptor Describe();

    TTBC001InputRule& ReceiptRule() const { return *m_rule; }
    // The serial-number window's routine (registered by the module that has it): the form, the bill's
    // kind, number, company and depot, and whether it only shows them.
    using SerialNumberWindow = void(QWidget*, const QString&, const QString&, const QString&, const QString&, bool);
    static constexpr const char16_t* SerialNumberWindowName = u"TTBC025ManageListNoForm";
    // "序列号" / "查看序列号" of the listed receipt; false when no window is installed or nothing is listed.
    bool OpenSerialNumbers(bool viewOnly);
    // Whether the latest purchase price is shown beside each line (function 8).
    bool RecentPriceOn() const { return m_recentPriceOn; }
    // "从采购订单转入" / "从借入单转入": a new receipt filled from the bill picked in the source dialog;
    // false when the dialog was cancelled (the form is as it was).
    bool AppendFromSource(const QString& sourceKind);
    // Runs the source dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;
    // The bill being entered was filled from a source bill.
    bool ImportedBill() const { return m_importedBill; }
    // "限价审批" (true) or "取消限价审批" of the listed receipt, through the price dialog; true when recorded.
    bool LimitPrice(bool approve);
    void ViewPrice();
    // Run the price dialog and the record viewer (tests answer them); none: shown modally.
    std::function<int(TvqDialog&)> runPriceDialog, runPriceView;
    QPushButton* BtnPrice() const { return m_priceButton; }
    // The latest price-limit record of the receipt is an approval.
    bool IsPriceApproved(const QString& billNo);
    void RefreshActionStates() override;

protected:
    void SetFormState(uint8_t state) override;
    std::unique_ptr<TRule> CreateRule() override;
    bool CheckBeforePost() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void productChanged(TField& product) override;

private:
    // The price of the product's latest line on an approved receipt, none when it has none.
    Currency recentPrice(const QString& product);

    TTBC001InputRule* m_rule = nullptr;
    TTBC001ImportDlg* m_sourcePicker = nullptr;
    TTBC001PriceForm* m_priceDialog = nullptr;
    TTBC001ViewPriceFrm* m_priceView = nullptr;
    QPushButton* m_priceButton = nullptr;
    bool m_priceButtonApproves = true;
    bool m_importedBill = false;
    purchasing::TSupplierPrices m_supplierPrices;
    bool m_recentPriceOn = false;
};

} // namespace orvia::modules::stock_receipts
