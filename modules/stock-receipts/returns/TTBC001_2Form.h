#pragma once
// "进货退回单": goods of a received purchase sent back to the supplier, in the
// receipt tables under their own kind. A line's historical cost is what its
// quantity costs at the depot's cost price, and the stock the depot holds of
// the current line's product is shown beside the lines; a product the depot
// does not hold has no cost to take, which the user is told, to enter it.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::stock_receipts {

class TTBC001_2ImportDlg;
class TTBC001_2InputRule;

class TTBC001_2Form : public TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_2Form(QWidget* parent = nullptr);
    ~TTBC001_2Form() override;
    static TBillFormDescriptor Describe();

    TTBC001_2InputRule& ReturnRule() const { return *m_rule; }
    // What the depot holds of the current line's product.
    double CurrentStock() const { return m_currentStock; }
    QLineEdit* DepotStNum() const { return m_depotStNum; }
    // "从进货单转入": a new return of the open lines of a picked receipt.
    void AppendFromReceipt();
    // "提交" / "取消提交" of the listed return: its goods handed over and booked out, or taken back.
    bool ReferListedReturn(bool refer);
    // Runs the picking dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    bool FormDeleteBefore() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void productChanged(TField& product) override;
    void quantityChanged() override;

private:
    // The current line's stock, and its cost at the depot's cost price when asked.
    void refreshStock(bool withCost);
    // The kind the return's receipt was made from, read again from the receipt.
    void readReceiptSourceKind();
    bool fromReceipt() const;
    // What the receipt gave stays as it gave it: only what an import leaves open can be changed.
    void lockImported();

    TTBC001_2InputRule* m_rule = nullptr;
    double m_currentStock = 0;
    QLineEdit* m_depotStNum = nullptr;
    TTBC001_2ImportDlg* m_receiptPicker = nullptr;
    std::vector<Event<TDataSet&>::Connection> m_scrollLinks;
};

} // namespace orvia::modules::stock_receipts
