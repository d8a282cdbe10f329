#pragma once
// "领用退回单": goods a requisition issued come back into a depot. The return
// lives in the requisition tables under its own kind; one taken from a
// requisition gives back at most what each line issued and did not get back
// yet, written into the requisition's lines as it is saved (an increment
// within the line's quantity, taken back again by a change or a delete). A
// return books its goods into the depot's stock as it is saved.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::stock_receipts {

class TTBC028_1Rule : public purchasing::TPurchaseBillRule {
public:
    TTBC028_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                  TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    // Each changed line's growth plus what its requisition line got back already stays within what that line issued.
    void checkRequisitionQuantities();
    void stampLines();
    void writeBack();
};

} // namespace orvia::modules::stock_receipts
