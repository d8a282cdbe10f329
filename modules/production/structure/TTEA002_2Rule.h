#pragma once
// The rule of a product's routing (TEA002 with its steps in TEA003): a
// routing names its product, a name and a code, and each step an operation;
// the steps keep their sequence numbers from 1 in the order they run. While
// open job tickets carry it, the server keeps its operations and its row.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEA002_2Rule : public TProductionRule {
public:
    TTEA002_2Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                  TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("TechnicsNo"); }

protected:
    void BeforeSave() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void queueInUse(const QString& mode);
};

} // namespace orvia::modules::production
