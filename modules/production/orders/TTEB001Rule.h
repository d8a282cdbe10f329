#pragma once
// The rule of the production order (kind TEB001, lines TEB002): an order
// needs its type, company, department, order and completion dates (the
// completion not before the order) and lines of a product and a quantity
// above zero. Its material list (TEB007) follows the lines inside the save:
// the server explodes each new or re-productioned line through its product's
// bill of materials, rescales the materials of a line whose quantity changed
// and drops those of a line taken out; and it refuses a line lowered below
// what the scheduling bills hold of it, a scheduled line taken out and the
// delete of a scheduled order.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEB001Rule : public TProductionRule {
public:
    TTEB001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeEditSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void queueMaterials(const QString& mode);
    QString m_oldLines; // the lines as stored before an edit
};

} // namespace orvia::modules::production
