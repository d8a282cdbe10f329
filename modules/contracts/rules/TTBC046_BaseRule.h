#pragma once
// The rule of a contract (one row of TBC046, of the kind the form declares):
// the fields a contract cannot do without, a contract number no other
// contract has, an end on or after the day it takes effect and an amount not
// below zero; the server then makes the sum of the lines where the class
// has them and refuses plans above it, in the save's batch. Deleting a contract deletes what hangs on it (plans, lines,
// fixed income, attachments) and unlinks the contracts that named it; a
// contract that other bills were made from is not deleted.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::contracts {

// Has the server check the contract's sums inside the caller's transaction
// (numbering new plan rows, the sum of the lines, plans within the sum);
// raises its refusal.
void CheckContractSums(TADOConnection& connection, const QString& blKindNo, const QString& blNo);

class TTBC046_BaseRule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    bool IsMasterOnly() const override { return true; }
    // One statement after the other, as the contract's dependent rows are its own.
    int GetWriteMode() override { return 0; }

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    // The server's check of the contract's sums, in the save's batch.
    void checkSums();
};

} // namespace orvia::modules::contracts
