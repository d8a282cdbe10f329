#pragma once
// The rule of the stock-in (kind TBC013): the depot confirms that goods an
// upstream bill announced have arrived. A stock-in needs its number, date,
// company, employee, department, depot, maker and operation type, and lines
// with product, unit and a quantity above zero that, together with what
// earlier stock-ins took, stays within the upstream line. What it takes is
// written into the upstream line as an increment with that limit; a stock-in
// of a purchase order keeps its upstream only in the link rows (TBC039). Each
// product's storage place is remembered for the depot. With the in/out
// confirmation off, a saved stock-in is confirmed in the same save.

#include "domain/bills/StockInSources.h"
#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::stock_receipts {

class TTBC013InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC013InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    // Set while the depot runs the in-depot quality check: the business date is not checked then.
    bool InDepotCheckMode = false;

protected:
    bool UseBillFlow() override;
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString sourceKind() const;
    void stampKind();
    void checkOrderLinks();
    void checkQualityFields();
    void WriteBackSourceBill();
    void saveProductPlaces();
    void autoAffirm();
    void forgetOrder();
    bool m_orderLinked = false;
};

} // namespace orvia::modules::stock_receipts
