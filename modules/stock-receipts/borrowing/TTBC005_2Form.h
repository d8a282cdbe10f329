#pragma once
// "借入还出单": borrowed goods given back to the supplier. A return is made
// only from open borrow-in lines ("从借入单转入"; the toolbar's append opens
// the picker too); after the import only the quantities stay open to change.
// The return is stored merged to one line per product; while it is edited it
// shows its rows split per borrow-in line again, each with its share of what
// the depot shipped. A return that negative-stock control held back is handed
// over with "提交出货" and can be taken back with "取消提交出货".

#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>

namespace orvia {
class TvqDialog;
}

namespace orvia::modules::stock_receipts {

class TTBC005_2ImportDlg;
class TTBC005_2InputRule;

class TTBC005_2Form : public TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC005_2Form(QWidget* parent = nullptr);
    ~TTBC005_2Form() override;
    static TBillFormDescriptor Describe();

    // "从借入单转入": a new return of the open lines of the picked borrow-ins.
    void AppendFromBorrowIns();
    // Set from an import (or the edit of an imported return) until the bill is posted or cancelled.
    bool Imported() const { return m_imported; }
    // Runs the picking dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void AppendDetailUpdate(TAction* action) override;
    void productChanged(TField& product) override;
    void quantityChanged() override;
    void addSourceNoTerm(TSqlCondition& condition, const QString& typed) const override;

private:
    // The stored lines split again per borrow-in line, as the links hold them.
    void splitRowsByBorrowIns();

    TTBC005_2InputRule* m_rule = nullptr;
    TTBC005_2ImportDlg* m_picker = nullptr;
    bool m_imported = false;
    bool m_splitting = false;
    uint8_t m_shownState = 0;
};

} // namespace orvia::modules::stock_receipts
