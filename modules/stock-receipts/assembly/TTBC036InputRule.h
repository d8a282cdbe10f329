#pragma once
// "拆分单": the split product's cost is its stock cost price in the depot, and
// in the server's month a product is either split or obtained, never both,
// nor assembled.

#include "modules/stock-receipts/assembly/TAssemblyBillRule.h"

namespace orvia::modules::stock_receipts {

class TTBC036InputRule : public TAssemblyBillRule {
public:
    TTBC036InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);
    static const TAssemblyBillFields& Kind();

    // The split quantity at the depot's cost price of the product; kept without a stock row.
    void SetSplitCost();
    void CheckSplitConflicts(const QString& billNo);

protected:
    void BeforeAppendPost() override;
    void EditSave() override;
    void CheckConflicts(const QString& billNo) override { CheckSplitConflicts(billNo); }
    QString RequiredMasterFields() const override;
    QString RequiredLineFields() const override { return QStringLiteral("SplitIncomePrdNo,SplitNum"); }
};

} // namespace orvia::modules::stock_receipts
