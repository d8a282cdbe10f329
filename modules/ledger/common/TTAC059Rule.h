#pragma once
// The save of a common voucher: it has a name, and every row a subject; the
// number is drawn at the first save and the rows take it.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::ledger {

class TTAC059Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("InComUseVoucherNo"); }
    bool UseBillFlow() override { return false; }

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::ledger
