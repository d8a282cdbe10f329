#pragma once
// A contract's plan rows (table TBF001): the dated amounts it plans to pay
// ("付款计划") or receive ("收款计划"). Rows are added, changed and deleted
// while the contract is open and their total stays within the contract's sum
// (the server checks it in the save's batch and numbers the new rows); an
// audited row is kept as audited ("审定" and "取消审定" go through the server,
// which records who and when) and is no longer changed or deleted; a row
// something was settled on keeps its audit.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <functional>

namespace orvia::modules::contracts {

class TPlanAuditDialog;

class TContractPlanTab : public TVQDetailForm {
    Q_OBJECT
public:
    // What tells a payment plan from a receipt plan.
    struct TPlanKind {
        const char* objectName;
        QString noun;          // "付款", "收款"
        QString view;          // the rows with what was settled on each
        const char* settled;   // what was paid or received on a row
        const char* open;      // what is left of it
        const char* handles[4]; // the tab rights of new, edit, delete and audit
    };

    void SetContractState(const QString& procState, const QString& actState);
    TAction *ActAudit = nullptr, *ActCancelAudit = nullptr;
    void Audit(bool audit);
    // Seam: the audit window; empty: modally.
    std::function<int(TPlanAuditDialog&)> runAuditDialog;

protected:
    TContractPlanTab(TPlanKind kind, QWidget* parent);

    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    bool CanEdit() override;
    bool CanDelete() override;
    QString GetNoSumFields() const override { return QStringLiteral("RowMark,AuditState,PlanState,OriginRowMark"); }
    // A bill made from a row was saved: the rows show what it settled, and so does the contract.
    bool event(QEvent* e) override;

    // An action of the rows' pop-up menu that tells the user why it failed.
    TAction* AddPlanAction(const char* name, const QString& caption, std::function<void()> work);
    void say(const QString& text);
    bool currentAudited() const;
    // What is left of the current row (0 without one).
    Currency currentOpen() const;
    QString currentValue(const char* name) const;
    const TPlanKind& planKind() const { return m_kind; }
    QString m_procState = QStringLiteral("REA"), m_actState = QStringLiteral("Active");

private:
    TPlanKind m_kind;
    TActionList* m_actions = nullptr;
};

} // namespace orvia::modules::contracts
