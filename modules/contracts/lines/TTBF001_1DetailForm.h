#pragma once
// "收款计划": the dated amounts a sales contract plans to receive. Rows are
// added, changed and deleted while the contract is open and their total
// stays within the contract's sum (the server checks it in the save's batch
// and numbers the new rows); an audited row is kept as audited ("审定" and
// "取消审定" go through the server, which records who and when) and is no
// longer changed or deleted; a row something was received on keeps its audit.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <functional>
#include <memory>

namespace orvia {
class TvqDialog;
}
namespace orvia::modules::cash {
class TTCB001_CashForm;
}

namespace orvia::modules::contracts {

class TTBF001_1DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBF001_1DetailForm(QWidget* parent = nullptr);
    ~TTBF001_1DetailForm() override;

    void SetContractState(const QString& procState, const QString& actState);
    TAction *ActAudit = nullptr, *ActCancelAudit = nullptr, *ActGath = nullptr;
    void Audit(bool audit);
    void Gather();
    // Seams: the cash-or-bank choice; the receipt form made from the row, while it lives.
    std::function<int(TvqDialog&)> runKindDialog;
    cash::TTCB001_CashForm* ReceiptForm() const { return m_receiptForm.get(); }

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    bool CanEdit() override;
    bool CanDelete() override;
    bool event(QEvent* e) override;
    QString GetNoSumFields() const override { return QStringLiteral("RowMark,AuditState,PlanState,OriginRowMark"); }

private:
    bool currentAudited() const;
    QString m_procState = QStringLiteral("REA"), m_actState = QStringLiteral("Active");
    std::unique_ptr<cash::TTCB001_CashForm> m_receiptForm;
};

} // namespace orvia::modules::contracts
