#pragma once
// The rule of the lend-outs ("TBC009" to a customer, "TBC009_3" to an
// employee; TLendOutKind tells them apart). A lend-out needs its company,
// borrower, employee, department (not for an employee), depot, date,
// operation type and maker, and lines with product, unit, a quantity above
// zero, price, amounts and a tax rate not above 1. Made from a sales order, it
// takes its quantities and amounts from the order lines as increments inside
// the save, never past a line's quantity ("数量超出了。"), and gives them back
// when changed or deleted. Its goods leave the depot when saved, unless the
// negative-stock control only warns of a shortage: then it waits ("MAK",
// PutInMark 1), books nothing, and leaves with "提交出货". A lend-out whose
// lines later bills took (a return, a sale, a stock bill) is not deleted, nor a
// line cut below what they took; a closed month keeps its bills: the server
// refuses both inside the save.

#include "modules/lending/common/TLendOutKind.h"
#include "modules/stock-receipts/common/TReceiptBillRule.h"

#include <functional>

namespace orvia::modules::lending {

class TTBC009InputRule : public stock_receipts::TReceiptBillRule {
public:
    TTBC009InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list, const TLendOutKind& kind = TLendOutKind::Outside());

    // Shows the shortage list when negative-stock control only warns.
    std::function<void(const QString&)> WarnShortage;
    // Whether the bill on the rule was made from a sales order.
    bool FromOrder() const;

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    // The lent quantities and amounts moved on the order lines by what the save changes.
    void writeBackSalesOrder();
    void queueClosedMonth();

    const TLendOutKind& m_kind;
};

} // namespace orvia::modules::lending
