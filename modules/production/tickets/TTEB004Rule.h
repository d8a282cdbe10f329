#pragma once
// The rule of the job ticket (kind TEB004, operations TEB005): tickets are
// made by the scheduling form; here they are changed and deleted. A change
// needs a quantity above zero; the server moves the scheduling bill's turned
// quantity by the change (never beyond the bill) and frees the ticket's
// serial numbers inside the save, and refuses a completed ticket; a delete
// gives the ticket's quantity back.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEB004Rule : public TProductionRule {
public:
    TTEB004Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    bills::SqlArgs ticketArgs() const;
};

} // namespace orvia::modules::production
