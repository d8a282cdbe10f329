#pragma once
// The rule of the related receipt (kind TBC001_3), which the seller's related
// sales bill wrote: the buyer corrects only its business type, business date,
// memo and tax rates. A changed business date stays in the month of the sales
// bill and not before its day. A confirmed receipt is in the stock: a change
// takes it out as it was and books it again as changed; one waiting for its
// confirmation books nothing. The confirmation is its only step: no approval.

#include "modules/stock-receipts/common/TReceiptBillRule.h"

namespace orvia::modules::stock_receipts {

class TTBC001_3InputRule : public TReceiptBillRule {
public:
    TTBC001_3InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                       TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

protected:
    bool UseBillFlow() override { return false; }
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;

private:
    void checkSalesBillDate();
};

} // namespace orvia::modules::stock_receipts
