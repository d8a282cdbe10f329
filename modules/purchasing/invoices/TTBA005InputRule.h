#pragma once
// The rule of the opening purchase invoices (kind TBA005, numbered by StartNo):
// company, party type, party, the bill's number and its amount are required;
// a row in a verification group is neither changed nor deleted.

#include "modules/purchasing/common/TPurchaseBillRule.h"

namespace orvia::modules::purchasing {

class TTBA005InputRule : public TPurchaseBillRule {
public:
    TTBA005InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("StartNo"); }

protected:
    void BeforeSave() override;
    void BeforeEditPost() override { QueueNotTakenCheck(); }
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::purchasing
