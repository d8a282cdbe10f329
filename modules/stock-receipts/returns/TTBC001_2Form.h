#pragma once
// "进货退回单": goods of a received purchase sent back to the supplier, in the
// receipt tables under their own kind. A line's historical cost is what its
// quantity costs at the depot's cost price, and the stock the depot holds of
// the current line's product is shown beside the lines; a product the depot
// does not hold has no cost to take, which the user is told, to enter it.
// Its rebate lines ("返款信息") give back what the receipt's rebate lines
// spent; its totals are the goods less them. A return of a receipt takes
// only the receipt's own rebate lines, and the last return of a receipt gives
// back all of the receipt's rebate that is left.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::stock_receipts {

class TReturnRebateRows;
class TTBC001_2FromTBC001ImportDlg;
class TTBC001_2ImportDlg;
class TTBC001_2InputRule;

class TTBC001_2Form : public TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_2Form(QWidget* parent = nullptr);
    ~TTBC001_2Form() override;
    static TBillFormDescriptor Describe();

    TTBC001_2InputRule& ReturnRule() const { return *m_rule; }
    TADODataSet ADOTBC021;
    TReturnRebateRows& Rebates() const { return *m_rebates; }
    void RefreshActionStates() override;
    // "从进货单转入": a new return of the open lines of a picked receipt.
    void AppendFromReceipt();
    // "从质检不合格退货": a new return of the unqualified goods of a receipt picked in the rejects dialog.
    void AppendFromRejects();
    // Runs the picking dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    void DoRefreshTimer() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
    QList<TDBGrid*> InputGrids() const override;
    void deductions(purchasing::TPurchaseTotals& totals) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool CheckBeforePost() override;
    bool FormDeleteBefore() override;
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    void productChanged(TField& product) override;
    void quantityChanged() override;

private:
    // The kind the return's receipt was made from, read again from the receipt.
    void readReceiptSourceKind();
    bool fromReceipt() const;
    template <class Dialog>
    void appendThrough(Dialog& dialog);
    // Which rebate columns take input: the amount always, the class unless the lines came from a receipt.
    void openRebateColumns();
    // The rebate lines as the save takes them: to the cent, none above its receipt line, and the last
    // return of a receipt with all that is left of the receipt's rebate.
    bool settleRebates();

    TTBC001_2InputRule* m_rule = nullptr;
    TTBC001_2ImportDlg* m_receiptPicker = nullptr;
    TTBC001_2FromTBC001ImportDlg* m_rejectsPicker = nullptr;
    TReturnRebateRows* m_rebates = nullptr;
    // The bill being appended came from a picker.
    bool m_imported = false;
    Event<TField&>::Connection m_companyLink;
};

} // namespace orvia::modules::stock_receipts
