#pragma once
// The rule of the borrow-in (kind TBC005): goods a supplier lends come into one
// of the company's depots and raise its stock at once. A borrow-in needs its
// company, department, employee, supplier, depot, date, operation type and
// maker, and lines with product, unit, a quantity above zero, price, amounts
// and a tax rate not above 1. Its lines stay open until returns or receipts
// turn them over; a line may not fall below what they took, nor a bill be
// deleted that they took from.

#include "modules/stock-receipts/common/TReceiptBillRule.h"

namespace orvia::modules::stock_receipts {

class TTBC005InputRule : public TReceiptBillRule {
public:
    TTBC005InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::stock_receipts
