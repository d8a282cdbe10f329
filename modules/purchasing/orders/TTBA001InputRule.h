#pragma once
// The rule of the purchase order (kind TBA001): an order needs its supplier,
// company, department, buyer, maker and operation type and lines with
// product, unit, a quantity above zero, price, amounts and tax rate; its
// state rows each name a state and whether it is the current one. Every row
// of the order carries the kind, and the order settles with supplier units.
// An order made from purchase plan lines takes their quantities on save and
// gives them back on delete.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA001InputRule : public TPurchaseBillRule {
public:
    TTBA001InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    // The order's state rows (TBA008), written and deleted with the order.
    void SetStateRows(TADODataSet* rows);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;

private:
    void stampRows();
    bool fromPlans() const;
    void writeBackPlans();
    void checkStateRows();
    TADODataSet* m_states = nullptr;
};

} // namespace orvia::modules::purchasing
