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
    void writeBackSource();
    void updateRequisitionLinks();
    // Goods already in the depot: the lines' quantity is their stocked quantity.
    void markStockedLines();
    void linkInspectedStockIns();
    bool m_stockInsUsed = false;
};

} // namespace orvia::modules::stock_receipts
