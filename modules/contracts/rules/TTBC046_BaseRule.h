#pragma once
// The rule of a contract (one row of TBC046, of the kind the form declares):
// the fields a contract cannot do without, a contract number no other
// contract has, an end on or after the day it takes effect and an amount not
// below zero. Deleting a contract deletes what hangs on it (plans, lines,
// fixed income, attachments) and unlinks the contracts that named it; a
// contract that other bills were made from is not deleted.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::contracts {

class TTBC046_BaseRule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    bool IsMasterOnly() const override { return true; }
    // One statement after the other, as the contract's dependent rows are its own.
    int GetWriteMode() override { return 0; }

protected:
    void BeforeSave() override;
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::contracts
