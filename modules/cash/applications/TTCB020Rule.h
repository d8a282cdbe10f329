#pragma once
// The rule of a payment application (one row of TCB020, its employee rows in
// TCB021). A new application is stored "STA" and put in effect by the bill
// flow; it asks for more than nothing, and the server holds it to no less
// than what its payments paid and keeps one that has payments from being
// deleted.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::cash {

class TTCB020Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("BlNo"); }
    bool IsMasterOnly() const override { return true; }

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    QString number() const;
    void queueLimits(int mode);
};

} // namespace orvia::modules::cash
