#pragma once
// "借入单": goods a supplier lends come into one of the company's depots. The
// borrow-ins of a month in a list with their lines below; a borrow-in is
// entered in the pop-up dialog, its lines' amounts following quantity and
// price and their cost what the quantity costs at the depot's cost price; the
// stock the depot holds of the current line's product is shown beside them.
// The list tells how much of each bill was given back or bought.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

class QComboBox;

namespace orvia::modules::stock_receipts {

class TTBC005Form : public TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC005Form(QWidget* parent = nullptr);
    ~TTBC005Form() override;
    static TBillFormDescriptor Describe();
    // The borrow tables' descriptor for a kind (a borrow-in or its return).
    static TBillFormDescriptor DescribeBorrowBill(const QString& kind);

    // "还出状态:" / "入库状态:" / "审批状态:" of the query panel: 0 全部, then the view's states from 0.
    QComboBox* QueryState(int which) const { return m_qStates[which]; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool CheckBeforePost() override;
    void productChanged(TField& product) override;
    void quantityChanged() override;

private:
    QComboBox* m_qStates[3] = {};
};

} // namespace orvia::modules::stock_receipts
