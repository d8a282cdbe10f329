#pragma once
// The rule of the returns of lent goods ("TBC009_2" of outside lend-outs,
// "TBC009_4" of internal ones; TLendReturnKind tells them apart). Each row of
// a return names the lend-out line it gives back; the save keeps one link per
// lend-out line (TBC039, kind and number), moves the lend-out lines' returned
// quantity by the difference (never past a line's quantity: "数量超出了。"),
// gives a lend-out made from a sales order's lines back what comes back of
// them, and stores the return merged to one line per product. Goods brought
// back come into the depot at what they cost when lent. A return that a
// delivery or requisition wrote for lent goods it sold (an indirect return) is
// neither changed nor deleted here, and a closed month keeps its bills: the
// server refuses both inside the save.

#include "modules/lending/common/TLendReturnKind.h"
#include "modules/stock-receipts/common/TReceiptBillRule.h"

namespace orvia::modules::lending {

class TTBC009_2InputRule : public stock_receipts::TReceiptBillRule {
public:
    TTBC009_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                       TADODataSet* list, const TLendReturnKind& kind = TLendReturnKind::Outside());

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    bool fromLendOuts() const;
    // The links rewritten from the rows, the lend-out lines moved by the difference, the rows merged by product.
    void writeBackLendOuts();
    // The order lines of lend-outs made from sales orders get back what this save returns of their lend-out lines.
    void writeBackSalesOrders();
    void queueClosedMonth();

    const TLendReturnKind& m_kind;
};

} // namespace orvia::modules::lending
