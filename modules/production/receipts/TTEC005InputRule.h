#pragma once
// The rule of the finished-goods receipt (kind TEC005): lines taken from
// scheduling bills, the receipt dated in an open production month; the
// server holds the bounds, the qualified quantity without inspection and the
// consumption rows inside the save, and the stock takes the qualified goods
// in at what they consumed.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEC005InputRule : public TProductionRule {
public:
    TTEC005InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void queueSaved();
};

} // namespace orvia::modules::production
