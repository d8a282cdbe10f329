#pragma once
// The rule of the goods receipt (kind TBC001): a receipt needs its company,
// department, buyer, supplier, depot, business date, operation type and maker,
// and lines with product, unit, a quantity above zero, price, amounts and a tax
// rate not above 1. Its date lies after the company's last closed month. A
// receipt from a purchase order or a borrow-in takes its quantities from the
// source lines as increments inside the save (never more than a line holds)
// and gives them back when changed or deleted; one made from requisitions keeps
// a link per requisition line. The receipt books real-time stock after its
// rows are written (and unbooks it before a change or on delete); goods from a
// borrow-in or from inspected stock-ins are in the depot already. A later
// bill's line keeps the receipt line it came from: the server refuses a change
// below what was taken and the delete of a receipt that was taken.

#include "modules/stock-receipts/common/TReceiptBillRule.h"

namespace orvia::modules::stock_receipts {

class TTBC001InputRule : public TReceiptBillRule {
public:
    TTBC001InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    // Quoted numbers of the inspected stock-ins whose order lines this receipt took; used once.
    QString StockInBillNos;
    // The requisition links of a receipt made from requisitions (TBA019 rows), or none.
    TDataSet* RequisitionLinks = nullptr;

    // The receipt's stock put in (true) or taken out (false), outside a save.
    void RecalcRealTimeStock(bool add);

    // The receipt's rebate lines (TBC021) and payment terms (TCB008, shares typed as percentages),
    // written and deleted with it.
    void SetRebateRows(TADODataSet* rows);
    void SetPaymentTerms(TADODataSet* rows);
    // The plan as a save needs it: rows empty in both columns go, a date needs its share and a share
    // its date, and some row remains. Each fault is said; false when there was one.
    bool CheckPaymentTerms();

protected:
    void AppendSave() override;
    void EditSave() override;
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString sourceKind() const;
    bool fromRequisitions() const;
    bool linesNameSourceRows();
    void checkContractAmount();
    void recheckContractAmount();
    void writeBackSource();
    void updateRequisitionLinks();
    // Goods already in the depot: the lines' quantity is their stocked quantity.
    void markStockedLines();
    void linkInspectedStockIns();
    // Every rebate line with its amount, to the cent, and each brand class within what is left of its
    // balance with the supplier (this receipt's stored lines given back).
    void checkRebateRows();
    void stampSideRows();
    bool m_stockInsUsed = false;
    TADODataSet* m_rebates = nullptr;
};

} // namespace orvia::modules::stock_receipts
