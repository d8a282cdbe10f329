#pragma once
// The rule of a cash or bank payment (one row of TCB002, no lines; the kind
// the form declares tells them apart). A new payment is stored "STA"; the
// bill flow puts it in effect ("REA") at once, or through its kind's approval
// ("INS" on the way), and then it waits for its confirmation; confirming it
// (mode 20) records who confirmed it,
// when, from which account and by which settlement, and makes it "END",
// which hands it to the current-account pool; cancelling the confirmation
// (mode 4) takes it back to "REA". A payment to another company of the
// group writes that company's receipt with its confirmation and takes it
// back with the cancellation, unless the receipt was confirmed or posted. The server checks every save, and a
// confirmation pays no more than the paying account holds.

#include "framework/forms/TBillFormDescriptor.h"
#include "modules/cash/stockgoods/TStockGoodsFund.h"

namespace orvia::modules::cash {

namespace PaymentModes {
inline constexpr int Confirm = 20;
inline constexpr int CancelConfirm = 4;
// Not a save: the server's check of a batch adjustment of saved payments.
inline constexpr int Adjust = 30;
} // namespace PaymentModes

class TTCB002Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("PayBN"); }
    bool IsMasterOnly() const override { return true; }

    // The pool entries (ids in single quotes, comma-separated) the next save
    // settles; a modify without a list set for it keeps those it settles.
    void SetLinkedEntries(const QString& entries)
    {
        m_linkedEntries = entries;
        m_linkedEntriesSet = true;
    }
    // The entries the next save settles, as set for it; empty when none.
    QString LinkedEntries() const { return m_linkedEntriesSet ? m_linkedEntries : QString(); }
    // The payments the next new payment is merged from ("付款合并"); the server checks they agree.
    void SetPaymentSources(const QStringList& payBns) { m_sources = payBns; }
    // "取消合并": the merged payment deleted, its sources back in effect.
    void CancelMerge();
    // "存贷设置": the stock-and-loan fund the next save writes for the payment (a failed save keeps it).
    TStockGoodsFund StockGoodsFund;

protected:
    void DoSave(int mode) override;
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    void AfterDeleteSave() override;

private:
    TADODataSet& master() const;
    QString number() const;
    QString storedState() const;
    void moveState(const QString& state);
    void confirm();
    void cancelConfirm();
    void counterpartReceipt(const QString& procedure);
    QStringList netBankSources() const;
    void sourcePool(const QString& source, bool enter);
    void linkEntries(bool keep);
    void linkContractStage(bool keep);
    void queueLimits(int mode);
    void saveStockGoodsFund();

    QStringList m_sources;
    bool m_cancellingMerge = false;
    QString m_linkedEntries;
    bool m_linkedEntriesSet = false;
    QString m_deletedNo;
};

// The bank payments ("TCB002_2").
class TTCB002Rule_1 : public TTCB002Rule {
public:
    using TTCB002Rule::TTCB002Rule;
};

} // namespace orvia::modules::cash
