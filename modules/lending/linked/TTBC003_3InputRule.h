#pragma once
// The rule of the linked sale ("TBC003_3", in the sales tables): one company
// of the group sells goods out of its depot to another, never to itself
// ("进货和销货不能同一个公司！！！", also refused by the server). In the same
// save it keeps the buying company's purchase receipt ("TBC001_3", found by
// its kind and the sale's kind and number): written with it, rewritten on
// every change under the same number and row marks, deleted with it, the
// companies swapped and the buying depot its own. The receipt waits ("MAK")
// until the sale is approved, unless the buyer confirms receipts by hand;
// once the buyer has confirmed it ("关联进货单已确认！") the sale is neither
// changed nor deleted, a check the server makes in the save. A sale made
// from a linked lend-out moves no stock of its own: it takes the open lines
// it sells off the lend-out inside its save (never past their quantity) and
// writes their linked return on paper, with its return-out in the buying
// company's books, both in the sale's states.

#include "modules/lending/common/TLinkedMirror.h"
#include "modules/stock-receipts/common/TReceiptBillRule.h"

#include <functional>
#include <memory>

namespace orvia::bills {
class TLentGoodsSale;
}

namespace orvia::modules::lending {

class TTBC003_3InputRule : public stock_receipts::TReceiptBillRule {
public:
    TTBC003_3InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                       TADODataSet* list);
    ~TTBC003_3InputRule() override;
    static const QString& Kind();
    static const stock_receipts::TMirrorBillShape& ReceiptShape();

    // Whether the buyer has confirmed the sale's receipt by hand; `message` then names it.
    static bool IsPairedBillConfirmed(TADOConnection& connection, const QString& saleNo, QString& message);
    // Each listed sale's receipt follows its sale: "REA" when the sale is, "MAK" otherwise, owing
    // its seller in the payables pool while "REA" (nothing while the buyer confirms receipts by hand).
    static void SyncPairedBillStates(TADOConnection& connection, const QStringList& saleNos);
    // The same after the operation `handle` (a check, an audit, a refer, ...) on the sales: each
    // receipt follows its sale, its stock with its state, in an operation of that handle on the
    // sale that carries the receipt and the sale's paper return with it.
    static void SyncPairedBillStatesAfter(TADOConnection& connection, const QStringList& saleNos, int handle);
    // The same for one sale inside the operation `handle` on it that is open now (a hand-over's).
    static void FollowSaleWithin(TADOConnection& connection, const QString& saleNo, int handle);
    // Each listed sale's paper return of lent goods and that return's return-out take the sale's states.
    static void SyncLendReturnStates(TADOConnection& connection, const QStringList& saleNos);
    // Why the sale's hand-over cannot be taken back for its receipt; empty when it can.
    static QString ReceiptHoldsCancel(TADOConnection& connection, const QString& saleNo);

    // Shown when negative-stock control only warns: the sale then waits for "提交出库".
    std::function<void(const QString&)> WarnShortage;

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    stock_receipts::TMirrorBill receipt();
    void queueConfirmedCheck();
    void syncReceiptState();
    bool fromLendOut() const;
    // Before the save's transaction: what the sale takes off the lend-outs, and the numbers it needs.
    void prepareLentGoods();
    // In the save's batch: the lent lines, the links, the paper return and its return-out.
    void writeLentGoods();
    std::unique_ptr<bills::TLentGoodsSale> m_lentGoods;
    QString m_returnOutNo;       // the paper return's return-out, stored or drawn
    QStringList m_lendOuts;      // the lend-outs the sale takes (or took) lines of
    QString m_receiptNo; // the receipt this save wrote or found
};

} // namespace orvia::modules::lending
