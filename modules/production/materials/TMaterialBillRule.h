#pragma once
// What the material issue and the material return share: the bill's kind on
// every line it writes, the required fields, the production closing, the
// real-time stock booked in the save (the stored effect taken off before the
// rows change, the new one put on after them) and the server's bounds,
// checked inside the batch once the lines are written.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TMaterialBillRule : public TProductionRule {
public:
    using TProductionRule::TProductionRule;

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    // The source's counts as this bill now gives them; nothing by default.
    virtual void WriteBackSource() {}

private:
    void queueBounds();
};

} // namespace orvia::modules::production
