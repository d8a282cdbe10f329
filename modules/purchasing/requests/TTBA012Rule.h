#pragma once
// The rule of the finished-goods request (kind TBA010_1): the request lists
// finished products by number of sets (TBA012), and every save turns them,
// through the products' purchase kits (TAF091/TAF092), into the request's
// component lines (TBA011), which plans and orders then take like the lines
// of a goods requisition. A component made in house gives no line. A changed
// request reuses its stored component lines in their order (their IDs kept)
// and drops those left over; a deleted one takes them along, all inside the
// save's transaction.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA012Rule : public TPurchaseBillRule {
public:
    TTBA012Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;

private:
    void markLines();
    // The component lines of the product lines; `gaps`: a kit row without a bought product keeps its number.
    void writeComponents(bool gaps);
};

} // namespace orvia::modules::purchasing
