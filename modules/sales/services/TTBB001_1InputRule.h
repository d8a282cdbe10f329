#pragma once
// The save of a service sales order: an order of kind "TBB001" whose lines are
// service items (TBB025, the form's detail), with the clauses, the instalment
// plan and the monthly execution plan (TAF300) written with it under its
// saved number in one transaction. Besides the order's own checks: a company
// never settles with itself, each service item is on one line only, every new
// or changed line has a quantity above zero, and the execution plan adds up
// to each line's quantity. A deleted order takes its execution plan along.

#include "modules/sales/orders/TTBB001InputRuleEx.h"

namespace orvia::modules::sales {

class TTBB001_1InputRule : public TTBB001InputRuleEx {
public:
    using TTBB001InputRuleEx::TTBB001InputRuleEx;

    // The execution plan's rows (TAF300), written after the order.
    void AttachExecutionPlan(TADODataSet* plan);
    // The refusal of a plan that leaves a line's quantity unplanned, empty when it adds up.
    QString ExecutionPlanRefusal(TDataSet& lines, TDataSet& plan);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::sales
