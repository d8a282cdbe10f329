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
    // "从进货单转入": a new return of the open lines of a picked receipt.
    void AppendFromReceipt();
    // "从质检不合格退货": a new return of the unqualified goods of a receipt picked in the rejects dialog.
    void AppendFromRejects();
    // Runs the picking dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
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

    TTBC001_2InputRule* m_rule = nullptr;
    TTBC001_2ImportDlg* m_receiptPicker = nullptr;
    TTBC001_2FromTBC001ImportDlg* m_rejectsPicker = nullptr;
};

} // namespace orvia::modules::stock_receipts
