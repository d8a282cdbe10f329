#pragma once
// "付款分期" on the purchase and expense contracts, "收款条件" on the sales
// contracts: the contract's sum shared out in numbered stages, each with its
// condition (a system condition of TBF003, or a name typed by hand), its
// ratio and amount (each following the other over the contract's sum), its
// due day and a remark. The server numbers new stages and keeps their ratios
// within 100 % and their amounts within the sum in the save's batch.
// Payment stages are audited on the server; from audited stages the user
// applies for payment or pays directly (never both on one contract), and a
// stage audited, applied for, paid or planned no longer changes. From receipt
// conditions the user makes receipt plan rows.

#include "framework/forms/queryinput/TVQDetailForm.h"
#include "platform/core/Currency.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace orvia {
class TvqBaseInputForm;
class TvqDialog;
}

namespace orvia::modules::cash {
class IFundBillForm;
class TSplitSumCalc;
}

namespace orvia::modules::contracts {

// "录入付款条件": the name of a stage typed by hand.
class TPlanAuditDialog;
class TTBF002ImportDlg;
class TTBF002ToTCB020RelevancyDlg;

class TTBF002Dialog_1 : public QDialog {
    Q_OBJECT
public:
    explicit TTBF002Dialog_1(QWidget* parent = nullptr);
    void SetCondition(const QString& condName, const QString& planKind);
    QString GetCondName() const;
    QLineEdit* CondNameSG = nullptr;
};

class TTBF002DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    explicit TTBF002DetailForm(QWidget* parent = nullptr);
    ~TTBF002DetailForm() override;

    // Told by the contract form whenever it shows a contract with the stage switch on: "1" receipt conditions,
    // "2" payment stages, "0" neither plans nor payments.
    void SetContractInfo(const QString& planKind, const QString& actState, const Currency& contractSum, bool canModify, const QString& procState);
    bool IsReceipt() const { return m_planKind == u"1"; }
    const QString& KindWord() const { return m_kindWord; }

    TAction *ActAllSysCond = nullptr, *ActAddHandCond = nullptr, *ActAudit = nullptr, *ActCancelAudit = nullptr,
            *ActAppendTCB020 = nullptr, *ActAppendTCB002 = nullptr, *ActAppendTBF001 = nullptr, *ActViewTCB020 = nullptr;
    void Apportion();
    void AllSystemConditions();
    void AddHandCondition();
    // The current stage's name in the hand-condition dialog (a double click on it in the edit window); Down on
    // the edit window's last stage adds one by hand.
    void EditHandCondition();
    void Audit(bool audit);
    void AppendReceiptPlan();
    void AppendPaymentApply();
    void PayDirectly();
    void ViewApplications();
    // Why an application or a direct payment cannot start, empty when it can.
    QString ApplyRefusal();
    QString PayRefusal();
    // A goods-payment ("-4") or progress-payment ("-3") stage is never ticked with others: the row just ticked
    // (or, after ticking all, every row) is unticked again, with the reason.
    void CheckSpecialStageSelection();

    // Tests answer the dialogs here; empty: modally.
    std::function<int(TTBF002Dialog_1&)> runHandDialog;
    std::function<int(TvqDialog&)> runMediumDialog;
    std::function<int(TTBF002ToTCB020RelevancyDlg&)> runLinkDialog;
    std::function<int(TTBF002ImportDlg&)> runImportDialog;
    std::function<int(TPlanAuditDialog&)> runAuditDialog;
    // The payment made by the last "付款" (its form ends itself after the save).
    cash::IFundBillForm* PaymentForm() const { return m_payment; }
    TvqBaseInputForm* ApplyForm() const { return m_apply.get(); }
    // The receipt plan tab of the same contract, reloaded after a plan is made.
    TVQDetailForm* ReceiptPlan = nullptr;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    bool CanEdit() override;
    bool CanDelete() override;
    bool CanPost() override;
    // Only a stage without a name is empty: one of no ratio is refused at the save, not dropped.
    void DeleteEmptyRows() override;
    QString GetNoSumFields() const override { return QStringLiteral("RowNo,RowMark,Scale,ShiftState,ApplyState,AuditState,SysMark"); }
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void say(const QString& text);
    bool currentAudited() const;
    bool currentLocked() const;
    void applyKindCaptions();
    void refreshSystemCondNames();
    void lockProcessedStage();
    // The conditions of TBF003 this kind of contract takes (no progress payment on purchase, no goods payment on expense).
    QString systemConditionFilter() const;
    // The stage the user picks in the stage dialog; false when he cancels or there is none.
    bool chooseStage(std::unique_ptr<TTBF002ImportDlg>& dialog);

    QString m_planKind = QStringLiteral("2"), m_actState = QStringLiteral("Active"), m_procState = QStringLiteral("REA");
    QString m_kindWord = QStringLiteral("付");
    Currency m_contractSum;
    bool m_canModify = true;
    bool m_apportioning = false;
    bool m_checkingTicks = false, m_tickRuleOn = false;
    std::unique_ptr<cash::TSplitSumCalc> m_split;
    std::unique_ptr<TvqBaseInputForm> m_apply;
    cash::IFundBillForm* m_payment = nullptr;
};

} // namespace orvia::modules::contracts
