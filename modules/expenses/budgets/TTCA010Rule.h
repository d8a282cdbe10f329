#pragma once
// The rule of an expense budget's adjustment (one TCA010 row and its lines
// TCA011, one per subject of the budget). An adjustment is in force as it is
// saved; the save drops the lines without a change, numbers the rest 1..n and,
// in its batch, has the server refuse a change that would leave a subject or
// the budget below what was used, then number the adjustment within its
// budget and add the subjects the budget lacks. A delete is checked the same.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::budgets {

class TTCA010Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    static const QString& Kind();
    bool UseBillFlow() override { return false; }

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    TADODataSet* lines() const;
    void queueCheck(int mode);
    void finish();
};

} // namespace orvia::modules::budgets
