#pragma once
// The rule of the sales return (kind TBC003_2, in the sales tables): goods a
// customer sends back into a depot. A return needs its company, department,
// salesman, customer, depot, business date, operation type and maker, and
// lines with product, unit, a quantity above zero, price, amounts and a tax
// rate not above 1; its rebate lines an amount. A return of a delivery gives
// the delivery lines their returned quantity and amount, and the delivery's
// rebate lines the rebate given back, never past what a line holds; when the
// delivery came from a sales order, the order lines deliver that much less,
// and a change or delete that would deliver more than a line orders is
// refused. All of it as increments inside the save. Its goods come back into
// the depot at their cost price when it is saved; its serial numbers go with
// its delete.

#include "modules/stock-receipts/common/TReceiptBillRule.h"

namespace orvia::modules::sales_returns {

class TTBC003_2InputRule : public stock_receipts::TReceiptBillRule {
public:
    TTBC003_2InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                       TADODataSet* detail, TADODataSet* list, const QString& kind = Kind());
    static const QString& Kind();

    // The rebate lines (TBC022), written and deleted with the bill.
    void SetRebateRows(TADODataSet* rows);
    TADODataSet* RebateRows() const { return m_rebates; }

    // Whether a rebate line asks back more than its delivery rebate line holds still (the save stops):
    // the 1-based number of the first such line, else 0. Reads the delivery's rebate lines by kind,
    // number and each line's source mark; what binds is the save's write-back.
    static int FirstRebateAboveSource(TADOConnection& connection, TDataSet& master, TDataSet& rebates);
    // The last return of a delivery (its goods all back with this one) whose rebates are not all given
    // back: true when the return must give back what is left of them.
    static bool NeedsRemainingRebates(TADOConnection& connection, TDataSet& master, TDataSet& lines, TDataSet& rebates);
    // Every delivery rebate line with money left: the return's line for it gets what is left, or a new line does.
    static void FillRemainingRebates(TADOConnection& connection, TDataSet& master, TDataSet& rebates);

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

    bool ofDelivery() const;
    // The delivery lines, their rebate lines and the order lines behind them, as the return leaves them.
    virtual void writeBackSources();

private:
    void writeBackOrders();
    TADODataSet* m_rebates = nullptr;
    QString m_kind;
};

} // namespace orvia::modules::sales_returns
