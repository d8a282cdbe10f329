#pragma once
// The rule of the purchase rebate bill (kind TBA006): a bill needs its
// number, supplier, company, date and maker and at least one rebate, each
// with its kind, amount, dates, brand class, department and employee. The
// bill writes no other bill and stays out of the receivables pool; one in a
// rebate verification is not deleted.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA006InputRule : public TPurchaseBillRule {
public:
    TTBA006InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    // A bill in a rebate verification stays.
    void BeforeDeleteBill() override
    {
        QueueNotTakenCheck();
        TPurchaseBillRule::BeforeDeleteBill();
    }
};

} // namespace orvia::modules::purchasing
