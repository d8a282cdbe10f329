#pragma once
// The rule of the purchase order (kind TBA001): an order needs its supplier,
// company, department, buyer, maker and operation type and lines with
// product, unit, a quantity above zero, price, amounts and tax rate; its
// state rows each name a state and whether it is the current one. Every row
// of the order carries the kind, and the order settles with supplier units.
// An order made from purchase plan lines takes their quantities on save and
// gives them back on delete; one made from requisitions keeps a link per
// requisition line its lines took; one made from a sales order, with the
// transfer control on, may not take more of a product than the sales order
// holds (checked by the server over the stored rows of every order). Its
// payment terms are rows of TCB008, their shares entered as percentages and
// stored as fractions. Its rebates (TBA021) are amounts by brand class taken
// off its total, together no more per brand class than the balance the
// company has with the supplier there.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA001InputRule : public TPurchaseBillRule {
public:
    TTBA001InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    // The order's state rows (TBA008), written and deleted with the order.
    void SetStateRows(TADODataSet* rows);
    // The order's payment terms (TCB008), written and deleted with the order.
    void SetPaymentTerms(TADODataSet* rows);
    // The order's rebate rows (TBA021), written and deleted with the order.
    void SetRebateRows(TADODataSet* rows);
    // The requisition links the picking added (BlKindNo, BlNo, TBA010RowMark of
    // the requisition line, ShiftOutBlRowMark of the order line, RelevancyNum);
    // used while the order's source is a requisition.
    void SetRequisitionLinks(TADODataSet* rows) { m_requisitionLinks = rows; }
    // The transfer control of an order from a sales order, for the next save only.
    void SetSalesOrderControl(bool on) { m_salesOrderControl = on; }
    bool SalesOrderControl() const { return m_salesOrderControl; }
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void stampRows();
    QString sourceKind() const;
    bool fromPlans() const;
    bool fromRequisitions() const;
    void writeBackPlans();
    // Links of the order's lines only: rows of removed lines go.
    void writeRequisitionLinks(bool withPending);
    void queueSalesOrderCheck();
    void checkStateRows();
    // Amounts to cents, the untaxed part and the tax from the rate (none: 0), each brand class within its balance.
    void checkRebateRows();
    TADODataSet* m_states = nullptr;
    TADODataSet* m_payments = nullptr;
    TADODataSet* m_rebates = nullptr;
    TADODataSet* m_requisitionLinks = nullptr;
    bool m_salesOrderControl = false;
    bool m_checkSalesOrder = false;
};

} // namespace orvia::modules::purchasing
