#pragma once
// The tab of the fund bills made for the bill on screen: the payments below a
// goods receipt, the receipts below a sales delivery. The host tells the tab
// its bill's kind and states before each ShowBillDetail; money is paid or
// received only for a bill in effect ("REA" and "Active"), against the bill's
// entry in the receivables-and-payables pool, and a fund bill already
// confirmed is not taken back. `verb` is the character of the texts: "付"
// for payments, "收" for receipts.

#include "framework/forms/queryinput/TVQDetailForm.h"
#include "platform/core/Currency.h"

namespace orvia {

class TFundBillTab : public TVQDetailForm {
    Q_OBJECT
public:
    TFundBillTab(QChar verb, QWidget* parent = nullptr);
    ~TFundBillTab() override;

    // The owner's bill kind and states, before each ShowBillDetail; an empty
    // kind keeps the tab's own.
    void SetOwnerBill(const QString& kind, const QString& processState, const QString& actionState);
    const QString& OwnerKind() const { return m_kind.isEmpty() ? BillKind() : m_kind; }
    const QString& OwnerProcessState() const { return m_processState; }
    const QString& OwnerActionState() const { return m_actionState; }
    // The owner's bill is in effect: "REA" and "Active", in any case.
    bool OwnerInEffect() const;

    // The owner bill's entry in the pool (its first row), none when it has none.
    struct PoolEntry {
        bool found = false;
        QString caNo, settledBy; // settledBy: PayBN, the fund bill that settles it
        Currency open;           // NoVerifySum
    };
    PoolEntry ReadPoolEntry() const;

protected:
    // The tab's own actions: the pop-up menu offers them alone, in this order.
    TActionList* TabActions() const { return m_actions; }
    void OfferOnly(const QList<TAction*>& actions);
    void inform(const QString& text, const QString& caption = {});
    bool ask(const QString& text);
    // "当前单据未生效，不能X款！"
    void RefuseNotInEffect();
    // "当前单据已X款，是否取消X款？"
    bool AskTakeBack();
    // "该单据已X款确认，不能取消X款!"
    void RefuseConfirmed(const QString& caption = {});

private:
    QChar m_verb;
    TActionList* m_actions = nullptr;
    QString m_kind, m_processState, m_actionState;
};

} // namespace orvia
