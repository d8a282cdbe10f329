#pragma once
// The rule of the purchase rebate promise (kind TBA022): company, supplier,
// business type and day, and lines each with a rebate kind and a promised
// amount; the lines carry the bill's kind and number; a promise in a rebate
// verification is not deleted.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA022Rule : public TPurchaseBillRule {
public:
    TTBA022Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);

protected:
    void BeforeSave() override;
    void BeforeDeleteBill() override
    {
        QueueNotTakenCheck();
        TPurchaseBillRule::BeforeDeleteBill();
    }
};

} // namespace orvia::modules::purchasing
