#pragma once
// The rule of the purchase plan (kind TBA013): a plan needs its company,
// operation type, date, department, planner and maker, and lines with a
// product, a unit and a quantity above zero. Each line records the kind of
// external unit its supplier is (none for a pure customer). What purchase
// orders took of a line is theirs to write (AddupTurnNum), never the plan's.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA013InputRule : public TPurchaseBillRule {
public:
    TTBA013InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();
    // The requisition lines a new plan is made from, for its next save only (none: nullptr).
    void SetPendingLinks(TDataSet* links) { m_pendingLinks = links; }

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;

private:
    void setLineKinds();
    TDataSet* m_pendingLinks = nullptr;
};

} // namespace orvia::modules::purchasing
