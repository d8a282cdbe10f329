#pragma once
// The rule of the goods requisition (kind TBA010): a requisition needs its
// company, department, requester, maker, dates and operation type, and lines
// with a unit and a quantity above zero, each naming a product or, until
// purchasing names one, a temporary product name; no line is wanted before
// the requisition's own date.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA010Rule : public TPurchaseBillRule {
public:
    TTBA010Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::purchasing
