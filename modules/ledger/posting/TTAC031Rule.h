#pragma once
// The save of a voucher template: a head per bill kind (and sub-item) with
// its rows, each with its group, side, subject and amount item. For the
// expense and fund kinds the alternative entries of one group must agree on
// side and merge mark. A kind (with its sub-item) has one template; head and
// rows are saved and deleted together in one transaction.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::ledger {

class TTAC031Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("TemplateNo"); }
    bool UseBillFlow() override { return false; }

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::ledger
