#pragma once
// "收款单": the cash and bank receipts made for the bill on screen (a sales
// delivery, a service income bill, a purchase return, a sales contract), below
// the bill. "收款" makes a receipt of what the bill's pool entry (a contract:
// its amount not received yet) still has open, in the cash
// or bank receipt form the user chooses, for the bill's customer, company,
// department and employee; once a receipt settles the entry it offers to take
// that receipt back. "取消收款" deletes the current receipt, "收款确认" and
// "取消确认" confirm it or take the confirmation back, each through the
// receipt's own form. Receipts are made and confirmed only while the bill is
// in effect; the actions follow the operator's page rights "SKD".

#include "framework/forms/queryinput/TFundBillTab.h"

#include <functional>
#include <memory>

class QFrame;

namespace orvia {
class TvqDialog;
class TvqQueryInputForm;
namespace print {
class TBillPrintTemplate;
}
} // namespace orvia

namespace orvia::modules::cash {

class TTCB001_CashForm;
struct TReceiptSource;

class TTCB001DetailForm : public TFundBillTab {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB001DetailForm(QWidget* parent = nullptr);
    ~TTCB001DetailForm() override;

    // Page rights of the tab's operations.
    static constexpr int GathHandle = 2376, CancelGathHandle = 211, ConfirmHandle = 210;

    // Whether receipts may be made here (set by the host; a sales bill always,
    // a sales contract while it has no receipt plan).
    bool MayGather = true;
    void SetMayGather(bool on)
    {
        MayGather = on;
        RefreshActions();
    }
    TAction* ActGath = nullptr;      // "收款"
    TAction* ActDelete = nullptr;    // "取消收款"
    TAction* actOK = nullptr;        // "收款确认"
    TAction* actCancelOK = nullptr;  // "取消确认"
    void Gather();
    void CancelReceipt();
    void ConfirmReceipt(bool confirm);

    // The form of the receipt being made from the tab, while it lives.
    TTCB001_CashForm* ReceiptForm() const { return m_receiptForm.get(); }
    QFrame* panDelete() const { return m_panDelete; }
    // Seams: the cash-or-bank choice, and each receipt form the tab runs its work through.
    std::function<int(TvqDialog&)> runKindDialog;
    std::function<void(TTCB001_CashForm&)> prepareReceiptForm;

    // The host's page "收款单" with this tab and its "收款" on the host's title
    // bar, which refuses with "您暂时不能执行收款操作！" while the tab's own is closed.
    // The tab follows the host's listed bill. Made once the host has its data module.
    static TTCB001DetailForm* AddTo(TvqQueryInputForm& host);
    // The host's printed bill carries its receipts below its lines, from `y` on; the answer is the y after them.
    int AddToPrint(print::TBillPrintTemplate& printTemplate, int x, int y);

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("ID"); }
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    bool event(QEvent* e) override;

private:
    QString currentState() const;
    bool hasRows() const;
    void gatherForContract();
    void makeReceipt(TReceiptSource source);
    void guarded(const std::function<void()>& work);
    void changed();

    QFrame* m_panDelete = nullptr;
    // The states of the host's listed bill, when AddTo made the tab.
    std::function<std::pair<QString, QString>()> m_ownerStates;
    std::unique_ptr<TTCB001_CashForm> m_receiptForm;
};

} // namespace orvia::modules::cash
