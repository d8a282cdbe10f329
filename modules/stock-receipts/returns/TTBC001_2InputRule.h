#pragma once
// The rule of the purchase return (kind TBC001_2, in the receipt tables): goods
// of a received purchase sent back to the supplier. A return needs its company,
// department, buyer, supplier, depot, date, operation type and maker, and lines
// with product, unit, a quantity above zero, price, amounts and a tax rate not
// above 1. A return of a receipt gives the receipt lines their returned
// quantity and amount, and the purchase-order lines those receipt lines came
// from get the quantity back as received no more; its rebate lines give the
// receipt's rebate lines back what they spent; all as increments inside the
// save, never past a line's quantity or amount. Saving takes the goods out of stock,
// unless negative-stock control only warns of a shortage: then the return
// waits ("MAK", PutInMark 1) and moves nothing until it is referred.

#include "modules/stock-receipts/common/TReceiptBillRule.h"

#include <functional>

namespace orvia::modules::stock_receipts {

class TTBC001_2InputRule : public TReceiptBillRule {
public:
    TTBC001_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                       TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    // The kind the return's receipt itself was made from ("TBA001": a purchase order).
    QString ReceiptSourceKind;
    // Shows the shortage list when negative-stock control only warns.
    std::function<void(const QString&)> WarnShortage;

    // The rebate lines (TBC021), written and deleted with the bill; each needs its amount and a tax rate
    // not above 1.
    void SetRebateRows(TADODataSet* rows);
    TADODataSet* RebateRows() const { return m_rebates; }

    // The receipt lines, their rebate lines and the order lines behind them, as the return leaves them.
    void WriteBackReturnSources();

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void writeBackOrders();
    void checkRebateRows();
    void stampRebateRows();
    TADODataSet* m_rebates = nullptr;
};

} // namespace orvia::modules::stock_receipts
