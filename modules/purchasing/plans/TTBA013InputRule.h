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

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;

private:
    void setLineKinds();
};

} // namespace orvia::modules::purchasing
