#pragma once
// "组装单": the assembled product's cost is what its components cost, and in
// the server's month a product is either assembled or a component, never
// both, nor split.

#include "modules/stock-receipts/assembly/TAssemblyBillRule.h"

namespace orvia::modules::stock_receipts {

class TTBC034InputRule : public TAssemblyBillRule {
public:
    TTBC034InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);
    static const TAssemblyBillFields& Kind();

    // The sum of the lines' costs into the master; null when a line has none, kept without lines.
    void SetAssembleCost();
    void CheckAssemblyConflicts(const QString& billNo);

protected:
    void BeforeAppendPost() override;
    void EditSave() override;
    void CheckConflicts(const QString& billNo) override { CheckAssemblyConflicts(billNo); }
    QString RequiredMasterFields() const override;
    QString RequiredLineFields() const override { return QStringLiteral("InclusivePrdNo,ActualNum"); }
};

} // namespace orvia::modules::stock_receipts
