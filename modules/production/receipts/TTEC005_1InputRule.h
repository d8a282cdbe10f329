#pragma once
// The rule of the finished-goods return (kind TEC005_1): lines taken from a
// receipt's lines give back at most what of each was qualified and not yet
// returned (counted on the receipt line by increments inside the save and
// checked there), take their share of its consumption and cost, and take the
// goods out of the depot.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEC005_1InputRule : public TProductionRule {
public:
    TTEC005_1InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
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
    void writeBackReceipt();
    void queueSaved();
};

} // namespace orvia::modules::production
