#pragma once
// The rule of the return of borrowed goods (kind TBC005_2, in the borrow
// tables): goods that borrow-ins brought in go back to the supplier. Each row
// of a return names the borrow-in line it gives back; the save keeps one link
// per borrow-in line (TBC039), moves the borrow-in lines' turned-over quantity
// by the difference (never past a line's quantity: "数量超出了。") and stores
// the return merged to one line per product. Saving takes the goods out of
// stock, unless negative-stock control only warns of a shortage: then the
// return waits ("MAK", PutInMark 1) and moves nothing until it is referred.

#include "modules/stock-receipts/common/TReceiptBillRule.h"

#include <functional>

namespace orvia::modules::stock_receipts {

class TTBC005_2InputRule : public TReceiptBillRule {
public:
    TTBC005_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                       TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    // Shows the shortage list when negative-stock control only warns.
    std::function<void(const QString&)> WarnShortage;

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    bool fromBorrowIns() const;
    // The links rewritten from the rows, the borrow-in lines moved by the difference, the rows merged by product.
    void writeBackBorrowIns();
};

} // namespace orvia::modules::stock_receipts
