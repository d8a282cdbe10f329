#pragma once
// The rule of the stock-out bill (kind TBC015): a depot states what it
// actually issued for an upstream bill. A stock-out needs its number, date,
// company, employee, department, depot, maker and operation type, and lines
// with product, unit and a quantity above zero that, with what earlier
// stock-outs issued, stays within the source line. What it issues is written
// into the source line as an increment with that limit; bills of an assembly
// or a split are neither checked nor written back. The delivery text (TAF311,
// class 1) and, on delete, the serial numbers go in the save's batch under the
// saved number. A confirmed bill cannot be changed or deleted while the
// in/out confirmation is in use (the server refuses it in the batch); with the
// confirmation off a saved bill is confirmed in the same save.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::stock_out {

class TTBC015InputRule : public purchasing::TPurchaseBillRule {
public:
    TTBC015InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                     TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

    // The bill's delivery text, as the form holds it when the save starts.
    QString DeliveryText;

protected:
    bool UseBillFlow() override;
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString sourceKind() const;
    void stampKind();
    void writeBackSource();
    void saveDeliveryText(bool keep);
    void autoAffirm();
};

} // namespace orvia::modules::stock_out
