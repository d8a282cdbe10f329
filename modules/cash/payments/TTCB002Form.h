#pragma once
// "银行付款单": money a company pays out of its bank accounts, one row of
// TCB002 each. A new payment waits for its confirmation; "付款确认" opens it
// with only the paying account, the day it was paid, the settlement method
// and number open, and makes it "END" while the account holds the money;
// "取消付款" takes a confirmation back while nothing was built on it.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/cash/routines/FundBillConfirmation.h"
#include "modules/cash/routines/IFundBillForm.h"

#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>

namespace orvia {
class TvqDialog;
class TOutsideBillActions;
}

namespace orvia::print {
class TBillPrintTemplate;
}

namespace orvia::modules::cash {

class TTCB002Rule;
class TPaymentListFilter;
class TPaymentSplitDialog;
class TPaymentMergeDialog;
class TTCB020ImportDialog;
class TTCC010_SelectForm;
class TPaymentBudgetDialog;
class TSumApportForm;
class TDutyCenterGJForm;
class TTCB022DlgForm;

class TTCB002Form : public TvqBaseCustomizeTableForm, public IFundBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB002Form(QWidget* parent = nullptr);
    ~TTCB002Form() override;
    static TBillFormDescriptor Describe(const QString& kind);

    TTCB002Rule* PaymentRule() const;
    // Told of each save (a bill tab that made the payment).
    QPointer<QWidget> Listener;
    // The confirmation or its cancellation last started went through.
    bool ConfirmDone = false;
    // Runs the input dialog of a confirmation (tests answer it); empty: shown modally.
    std::function<int(TForm&)> runConfirmDialog;
    // The payment of the number alone in the list; false when there is none.
    bool LoadBillByNumber(const QString& billNo);
    // Confirms (or cancels the confirmation of) the payment of the number; whether it went through.
    bool ConfirmBillByNumber(const QString& billNo, bool confirm) override;

    // The journals' ways in (IFundBillForm).
    void AppendForCompany(const QString& company) override;
    void SetFromSourceMode(bool) override {}
    void FinishFillFromSource() override {}
    void EditBillByNumber(const QString& billNo) override;
    bool DeleteBillByNumber(const QString& billNo) override;
    void BrowseBillWithActions(const QString& billNo, const QString& actions) override;
    void PrintBillByNumber(const QString& billNo, int mode) override;

    // The filter bar above the list and the query panel's rows.
    TPaymentListFilter* ListFilter() const { return m_filter; }
    void ShowRecordCount() override;

    // "拆分" and "取消拆分" of the bank payments: the current payment paid in several transfers, or again in one.
    void SplitCurrent();
    void CancelSplitCurrent();
    // Runs the split dialog (tests answer it); empty: shown modally.
    std::function<int(TPaymentSplitDialog&)> runSplitDialog;
    // "付款合并": a new payment standing for the ticked ones, left for the user to complete and save;
    // "取消合并": the merged payment goes and the ones it stood for are back in effect.
    void MergePayments();
    void CancelMerge();
    std::function<int(TPaymentMergeDialog&)> runMergeDialog;
    // "付外部单位应付账款" / "付公司应付账款" / "付员工报销款": a new payment of the open payables chosen, owed by the
    // list's company to parties of the kind ("WLDW", "GS", "YG"), for the user to complete and save.
    void AppendFromPayables(const QString& partyType);
    // The payables of a saved payment chosen again, in its edit: its payee's open ones and its own, ticked.
    void RepickPayables();
    std::function<int(TTCC010_SelectForm&)> runPayablesPicker;
    // The budget of a payment of other payables ("3"): chosen among the department's, shown with what it spent.
    void ChooseBudget();
    std::function<int(TPaymentBudgetDialog&)> runBudgetDialog;
    // The budget line under the payment, empty while it is hidden.
    QString BudgetInfo() const;
    // "导入新增" / "同步": payments taken over from outside software, through its driver.
    TOutsideBillActions* OutsideBills() const { return m_outside.get(); }
    // "从付款申请转入": a new payment of the application chosen, for what it has left, for the user to complete and save.
    void AppendFromApplication();
    std::function<int(TTCB020ImportDialog&)> runApplicationDialog;
    // "票据打印": the payment's voucher on one of the kind's voucher templates, while it holds its permit, which the
    // server spends before the job (and gives back when the job fails); "增加票据打印许可" grants it again.
    void PrintVoucher();
    void GrantVoucherPermit();
    // Seams: the voucher template chosen (empty: none), and the job itself.
    std::function<QString(const QStringList&)> chooseVoucherTemplate;
    std::function<void(print::TBillPrintTemplate&)> printVoucher;

    // "其它": the chosen payments (the ticked ones, else the current one) take a fund type, a project or a department
    // and employee at once, without being opened; one payment's shares are set, viewed or dropped.
    static constexpr int AdjustHandle = 3780;
    TAction* ActCheckMoneyPayTypeNo = nullptr; // "调整收付类型"
    TAction* ActProjectEnd = nullptr;          // "项目归集"
    TAction* ActDeptEmpEnd = nullptr;          // "部门员工归集"
    TAction* ActDutyCenterGJ = nullptr;        // "责任中心归集"
    TAction* ActSetApportSum = nullptr;        // "设置分摊"
    TAction* ActCancelSetApportSum = nullptr;  // "取消分摊"
    TAction* ActViewApportSum = nullptr;       // "查看分摊"
    TAction* ActStockGoodsSet = nullptr;       // "存贷设置", while a payment is entered
    QStringList AdjustedPayments() const;
    // Seams: the adjustment dialogs, the apportionment window and the centres' dialog (tests answer them).
    std::function<int(TvqDialog&)> runAdjustDialog;
    std::function<int(TSumApportForm&)> runApportWindow;
    std::function<int(TDutyCenterGJForm&)> runDutyCenterDialog;
    std::function<int(TTCB022DlgForm&)> runStockGoodsDialog;

protected:
    explicit TTCB002Form(const TBillFormDescriptor& descriptor, QWidget* parent);
    bool NeedResultMark() const override { return true; }
    void AfterApplyRights() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void RefreshActionStates() override;
    void DoPost() override;
    void DoCancel() override;
    void AfterBillSaved() override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    TSqlCondition GetQueryCondition() const override;
    // The payments of this form: cash (0) or bank (1).
    virtual int CashBankMark() const { return 0; }

private:
    void build();
    void buildBudget();
    void RefreshBudgetInfo();
    void buildAdjustments();
    void adjust(const QString& assignments, const std::vector<Variant>& values, bool owner);
    void showApport(const QString& paymentNo, int mode);
    QString current(const char* field) const;
    bool confirmed() const;
    void startConfirm();
    void finishConfirm();
    void cancelConfirm();
    void tellMissing(const char* text);

    bool entering() const;
    void companyChanged();
    void accountChosen();
    void amountChanged();

    bool m_settingAmounts = false;
    std::vector<Event<TField&>::Connection> m_links;
    bool m_panelOpen = false;
    TPaymentListFilter* m_filter = nullptr; // owned by the form
    std::unique_ptr<TOutsideBillActions> m_outside;
    QLabel* m_budgetInfo = nullptr;
    QString m_budgetText;
    // Only the paying account, the day it was paid and the settlement method and number are open.
    TFundBillConfirmation m_confirm{*this,
                                    {QStringLiteral("AccountNo"), QStringLiteral("SquareDt"), QStringLiteral("SquareTypeNo"), QStringLiteral("BankSquareNo")},
                                    7071,
                                    7008,
                                    ConfirmDone,
                                    runConfirmDialog,
                                    {[this] { RefreshActionStates(); }, [this](const Variant& key) { RequeryAndLocate(key); }}};
};

// "银行付款单" ("TCB002_2").
class TTCB002Form_1 : public TTCB002Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB002Form_1(QWidget* parent = nullptr);

protected:
    int CashBankMark() const override { return 1; }
};

} // namespace orvia::modules::cash
