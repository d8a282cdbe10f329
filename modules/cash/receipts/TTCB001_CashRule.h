#pragma once
// The rule of a cash or bank receipt (one row of TCB001, no lines; the kind
// the form declares tells them apart). A new receipt is stored waiting for
// its confirmation ("REA"); confirming it (mode 15) records who confirmed it
// and when and makes it "END", which hands it to the current-account pool;
// cancelling the confirmation (mode 22) takes it back to "REA". A receipt
// settles the pool entries it is saved with: their PayBN names it, and every
// entry it settled before is released first, inside the same save; a delete
// releases them too. A receipt of a contract stays within what the contract
// (or the plan row it is for) has not received yet, and is linked to that
// row; its amount is shared over departments and employees (TCB028), one
// share for its own department and employee until the split is changed.

#include "framework/forms/TBillFormDescriptor.h"
#include "modules/cash/stockgoods/TStockGoodsFund.h"
#include "platform/core/Currency.h"

#include <optional>

namespace orvia::modules::cash {

namespace ReceiptModes {
inline constexpr int Confirm = 15;
inline constexpr int CancelConfirm = 22;
// Not a save: the server's check of a batch adjustment of saved receipts.
inline constexpr int Adjust = 30;
} // namespace ReceiptModes

class TTCB001_CashRule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("GathBN"); }
    bool IsMasterOnly() const override { return true; }
    // The state moves are this rule's own (the confirmation's), not the approval steps'.
    bool UseBillFlow() override { return false; }

    // The pool entries the receipt settles: their CANo values, each in single
    // quotes, comma separated (as the form's entries panel and a source bill give them).
    QString LinkedEntries;
    // Whoever sets the list for the receipt being saved says so: a modify
    // without a list set keeps the entries the receipt settles. Both are
    // cleared after each save that went through.
    bool LinkedEntriesSet = false;
    void SetLinkedEntries(const QString& entries)
    {
        LinkedEntries = entries;
        LinkedEntriesSet = true;
    }
    // Set while the form fills a receipt from a source bill: the checks a
    // source bill already answered (responsibility centre, fund type) are skipped.
    bool FromSource = false;
    // The row of the contract's receipt plan the receipt is for (its RowMark), -1 for none.
    int PlanRow = -1;
    // The rate the receipt was received at (base-currency units per unit), written with its save; none keeps the stored one.
    std::optional<Currency> ReceivedRate;
    // The stock-goods fund setting asked for while the receipt is entered, written with its save.
    TStockGoodsFund StockGoodsFund;
    // The plan row a stored receipt is linked to, -1 for none.
    int StoredPlanRow(const QString& receiptNo) const;

protected:
    void DoSave(int mode) override;
    void BeforeSave() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    // The responsibility-centre and fund-type checks apply (a source bill may have answered them).
    virtual bool ChecksSourceFields() const { return !FromSource; }
    // What the kind adds to the checks of a saved receipt.
    virtual void CheckKindRules() {}
    // What goes with a deleted receipt of the kind, inside the delete.
    virtual void ReleaseOnDelete() {}
    // The server's checks of the receipt in the save's batch ("CheckFundBill;1").
    void QueueServerCheck(int mode);
    TADODataSet& Master() const { return master(); }
    QString Number() const { return number(); }

private:
    TADODataSet& master() const;
    QString number() const;
    void linkEntries(bool keep);
    void checkContractLimit();
    void linkPlanRow();
    void apportion(bool edited);
    void saveStockGoodsFund();
    void removeLinks();
    void writeRate();
    QString storedState() const;
    void moveState(const QString& state);
    void confirm();
    void cancelConfirm();
    // The verification of the entries the receipt settles, written with its confirmation.
    void createMoneyVerification();
};

// The rule of the bank receipts: the twin of the cash receipts' rule, which
// always asks for the responsibility centre and the fund type, takes no
// receipt straight onto the total account, and frees the bank record a
// receipt was made from when it is deleted.
class TTCB001_BankRule : public TTCB001_CashRule {
public:
    using TTCB001_CashRule::TTCB001_CashRule;

protected:
    bool ChecksSourceFields() const override { return true; }
    void CheckKindRules() override;
    void ReleaseOnDelete() override;
};

// The server's check of the receipt in the caller's batch ("CheckFundBill;1"), `mode` as the rule's.
void QueueFundBillCheck(TADOConnection& connection, const QString& kind, const QString& billNo, int mode);

// Kind "3" (other receivables and payables) names its class while TAC008
// holds any, kind "4" (outside the current accounts) while TCB029 does.
void CheckOtherGathPayClass(TADOConnection& connection, TDataSet& master);

} // namespace orvia::modules::cash
