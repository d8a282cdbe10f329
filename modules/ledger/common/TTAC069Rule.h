#pragma once
// The save of an offset voucher: a company, a related company that is
// another one, a month, and rows on statement items with a side each; an
// ordinary offset balances its debits and credits, a profit carry-forward
// need not. The number is drawn at the first save and the rows take it.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::ledger {

class TTAC069Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("CounteractVoucherID"); }
    bool UseBillFlow() override { return false; }

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::ledger
