#pragma once
// The rule of the scheduling bill (kind TEB003): a bill schedules a
// production-order line (ArrangeProType 0) or production directly (1), with
// its type, quantity above zero, planned days, department and product. The
// server holds the rest inside the save: a line is not scheduled beyond its
// quantity (also from two sessions at once), the bill is the order's
// company's, and a product managed by serial number gets its numbers from
// its rule; a delete refuses a bill whose numbers later bills took.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEB003Rule : public TProductionRule {
public:
    TTEB003Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString billNo() const;
};

} // namespace orvia::modules::production
