#pragma once
// "支出报销": money an employee, an outside unit or a company spent for the
// company and claims back. The list shows the claims with their state and
// payment; a claim is entered in the input dialog with its receipts by bill
// type ("票据明细", whose amounts make the claimed amount) and, while
// apportionment is in use, its shares among departments and employees
// ("费用分摊"). "提交" in the dialog saves the claim as submitted, and the
// process actions move the listed (or ticked) claims on through the
// server's claim process: submission and its withdrawal, budget processing,
// over-budget approval and outside-budget claims with their cancels.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <QAction>
#include <QPointer>

#include <array>
#include <initializer_list>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvia {
class TDBGrid;
class TDatasetX;
}

namespace orvia::modules::cash {
class TTCB002DetailForm;
struct TCurrentAccountPickerHooks;
}

namespace orvia::modules::expenses {

class TClaimAdjustDialog;
class TClaimQueryPanel;
class TTCA004_BillDetailForm;
class TTCA005Form;
class TTCA024Form;
class TTCA021ViewForm;
class TTCA004_TCA027QueryForm;
class TClaimControlDialog;
class TTCA004seleform;
class TTCA004Rule;
class TTCA004CANoForm;
class TViewPayBillForm;

class TTCA004Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA004Form(QWidget* parent = nullptr);
    ~TTCA004Form() override;
    static TBillFormDescriptor Describe();

    TTCA004Rule* ClaimRule() const;
    // The claim's shares while it is entered ("费用分摊"), and those of the listed claim.
    TADODataSet datasetDetail2, DataSetVCA006;
    // The single receipts behind the receipt lines, each with the itinerary leg it is for and its days
    // ("票据录入"), of the claim being entered.
    TADODataSet datasetReceipts;
    // The assets or equipment an asset claim paid for ("报销明细"), and those of the listed claim.
    TADODataSet datasetDetail4, DataSetVCA009;
    // "提交": the claim is saved as submitted.
    QCheckBox* RefCheck() const { return m_refCheck; }
    // "差旅报销" (CheckTravelExpense, while entering): ticked, the claim takes the travel subject when it may
    // claim it (else no subject); unticked, a travel subject goes.
    QCheckBox* TravelExpenseBox() const { return m_travelBox; }
    void TravelExpenseClicked(bool on);
    // "申请报销" (CheckRequire) and "预算报销" (CheckBudget), as the claim's source kind shows.
    QCheckBox* CheckRequire() const { return m_sourceChecks[0]; }
    QCheckBox* CheckBudget() const { return m_sourceChecks[1]; }
    // "预算状态刷新" (false) and "超标状态刷新" (true): the chosen claims waiting ("UBD") for their
    // budget, or over the travel standard, go through the budget check (the submission's checks) again.
    // "全部刷新": both.
    void RefreshWaitingClaims(bool overStandard);
    // "待提交报销", "待审报销", "待付报销": the list becomes the operator's own claims not
    // submitted, waiting (submitted, not in force), or in force and unpaid.
    enum class PendingClaims { ToSubmit, Waiting, ToBePaid };
    void ShowPendingClaims(PendingClaims pending);
    // The list's query panel.
    TClaimQueryPanel& QueryPanel() const { return *m_query; }
    QLineEdit* QChargeExpenseNo() const;
    // With foreign currencies in use (function 1): the claim's currency
    // ("币种", a currency or "-1" for several), which every receipt must be
    // in unless several are allowed, with the receipts' foreign total and
    // the rate they come to.
    QComboBox* MoneyKind() const { return m_moneyKind; }
    QLineEdit* ExchangeRate() const { return m_rate; }
    QLineEdit* ExteriorMoneySum() const { return m_foreignTotal; }
    void UpdateCurrencyRate();
    // The process actions on the ticked claims (else the current one); the
    // text the user was shown last.
    QString LastProcessMessage;
    void RunProcess(int operation);
    // The claims a process action works on.
    QStringList ChosenClaims();
    // "付款" (BitBtn4): one cash payment of the ticked claims (else the current
    // one), in force, unpaid and of one company and settlement party, made in
    // the payment's form and left there for the user to complete and save;
    // the payment settles the claims' pool entries, which no other payment
    // can take after it.
    void PayClaims();
    // "付款" (ActPayforAccount, "支付报销款"): the current-account picker on the settlement party's entries
    // with the company, the ticked claims' (else the current one's) ticked; the ticked claims must share one party.
    void PayThroughCurrentAccounts();
    std::function<void(cash::TCurrentAccountPickerHooks&)> preparePicker;
    // The actions as the listed (or ticked) claims allow them.
    void RefreshActionStates() override;
    // Whether the listed claim may be changed ("修改") or deleted ("删除") as its state, source, budget
    // handling, approval and payment allow; a refusal is told the user in the operation's words.
    bool CheckClaimChangeable(const QString& operation);
    // A claim is changed or deleted only as its process allows.
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    // A claim of a month closed for expenses keeps its check and audit.
    bool CanDyCancelCheck(const QString& billNo) override;
    bool CanDyCancelAudit(const QString& billNo) override;
    // "往来余额" (actCANo): the listed claim's settlement party's entries with its company,
    // offered while the party's balance there is above zero.
    void ShowPartyBalance();
    TTCA004CANoForm* BalanceForm() const { return m_balance; }
    std::function<int(TTCA004CANoForm&)> runBalanceForm;
    // "付款单" (page code "FKD"): the payments that settle the listed claim's pool entries, made and
    // taken back there through the payment's own form and the page rights; made on first use.
    cash::TTCB002DetailForm* PaymentsTab();
    // "付款" (ActPay): the payments page's own "付款", where the operator may run it now.
    void PayThroughPaymentsTab();
    // "查看付款" (ActViewRelationBill): the listed claim's payments window.
    void ViewClaimPayments();
    // "查看个人付款" (ActViewEMPPayBil): the payments of the operator's own claims.
    void ViewPersonalPayments();
    // "查看往来" (ActViewAccount, there while the current-account query is registered): that query,
    // limited to the companies and employees chosen in the list's query.
    void ViewCurrentAccounts();
    std::function<int(QWidget&)> runAccountQuery;
    std::function<int(TViewPayBillForm&)> runPaymentsWindow;
    // The payment form the last "付款" left open, while it lives.
    QWidget* PaymentForm() const { return m_payment; }
    // "配置" (ActCollocate): the claim controls' window, made on first use and
    // kept with the form; run modally unless a test answers it.
    void ShowClaimControls();
    TClaimControlDialog* ControlDialog() const { return m_controls; }
    std::function<int(TClaimControlDialog&)> runControlDialog;
    // "可报科目设置" (ActSetSubject, while the claim is entered): the operator's claimable subjects
    // (function 77) in their settings window; the subject box then offers them.
    void SetClaimableSubjects();
    std::function<int(QWidget&)> runSubjectSettings;
    // The subject box while the claim is entered: with function 77, but for the super user, the
    // operator's claimable subjects (and, modifying a claim of a budget, the subject it had); with
    // `unfilter`, or outside entry, every subject.
    void FilterClaimableSubjects(bool unfilter);
    // "选择预算" (ActSelectBudget): a subject of a budget of the claim's department, which the claim is then charged to.
    void SelectBudget();
    std::function<int(TTCA004seleform&)> runBudgetPicker;
    // "选择申请" (ActSelectRequire): an expense application in force of the claim's department and
    // employee, which the claim is then charged to, with its subject, project, contract and unit.
    void SelectApplication();
    std::function<int(TTCA004_TCA027QueryForm&)> runApplicationPicker;
    // The shares follow the amount without tax: one share takes all of it,
    // several keep their per cent and the last takes what the others leave.
    void ApplyApportionFromUntaxed();
    // "票据录入" (ActBillDetail): the single receipts of the current receipt
    // line's bill type in their window; on "确定" they replace the claim's
    // receipts of the type and make the line's sheets, amount and memo.
    void EnterBillDetail();
    TTCA004_BillDetailForm* BillDetailForm() const { return m_billDetail; }
    // "差旅行程" (CLLJSheet, Grid4): the legs of the claim's itinerary, each
    // with what the claim's receipts of that leg come to ("Sum").
    TDataSet TCA025DataSetEx;
    // The claim takes the itinerary; another one than it had drops all of its receipts.
    void SelectItinerary(const QString& travelNo);
    void ReloadItinerary();
    // "选择差旅" (ActSelectTravel): the itineraries of the claim's employee in the itinerary form, which picks
    // one that no other claim has claimed; the claim takes it.
    void ChooseItinerary();
    // The itinerary form opened from the claim: 1 to pick, 2 to browse ("差旅行程"), 3 to add ("新增差旅"),
    // for the employee's itineraries.
    void OpenItineraryForm(int mode, const QString& employee);
    std::function<int(TTCA024Form&)> runItineraryPicker;
    // "查看差旅标准" (ActViewStard): the travel standards, the operator's own in front.
    void ViewTravelStandards();
    std::function<int(TTCA021ViewForm&)> runTravelStandards;
    // A double click on a leg: the leg's receipts in their window; on "确定"
    // they replace the claim's receipts of the leg and the receipt lines follow.
    void EnterLegReceipts();
    std::function<int(TTCA005Form&)> runLegReceipts;
    // Each receipt line's sheets, amount and memo ("a(10);b(20);") from the claim's receipts of its bill type.
    void SummarizeReceipts();
    std::function<int(TTCA004_BillDetailForm&)> runBillDetail;
    // "分摊调整" (ActApport) and "调整发生日期" (ActApportDate): corrections of
    // the listed claim in their window, made on first use and kept with the
    // form; run modally unless a test answers it.
    void AdjustShares();
    void AdjustOccurrenceDate();
    TClaimAdjustDialog* AdjustDialog() const { return m_adjust; }
    std::function<int(TClaimAdjustDialog&)> runAdjustDialog;
    // The shares of the listed claim as the correction changes them.
    TADODataSet AdjustedShares;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    void PrepareDetailForSave() override;
    TSqlCondition GetStartCondition() const override;
    void FormShow() override;
    void DoRefreshTimer() override;
    QPoint GetInputDialogSize2() const override;
    TVQMyBillQueryFrm* CreateMyBillQuery(QWidget* parent) override;
    // The operator's layouts of the share and asset grids are kept as the form closes.
    void FormClose(TCloseAction& action) override;
    // The claim appended last gives the next one its company, and with continuous input where it left off.
    void AfterPost() override;
    QString GetKeyFieldName() const override { return QStringLiteral("ChargeExpenseNo"); }
    QString GetBlNoFieldName() const override { return QStringLiteral("ChargeExpenseNo"); }

private:
    bool entering() const;
    // The process actions the listed claim's state allows.
    void refreshProcessActions();
    void sumReceipts();
    // A new subject brings a receipt line for each bill type linked to it.
    void fillBillTypesOfSubject();
    // The receipt lines of the application's bill types take what other claims left of each.
    void fillFromApplication(const QString& applicationNo);
    void openClaimRows(TADODataSet& rows, const QString& select, const QString& claimNo);
    // Apportionment (function 84) of an expense payout being entered.
    bool apportioning() const;
    Currency apportionBase() const;
    // The shares' amounts, the current row's left out.
    Currency otherShares();
    void shareInserted();
    void shareEntered();
    void shareChanged(bool byScale);
    // Why the claims cannot be paid together; empty when they can.
    QString refusePayment(TDataSet& claims) const;
    QPointer<QWidget> m_payment;
    TTCA004CANoForm* m_balance = nullptr;
    cash::TTCB002DetailForm* m_paymentsTab = nullptr;
    TTCA004Rule* m_rule = nullptr;
    TClaimControlDialog* m_controls = nullptr;
    TClaimAdjustDialog* m_adjust = nullptr;
    TTCA004_BillDetailForm* m_billDetail = nullptr;
    TTCA004_TCA027QueryForm* m_applicationPicker = nullptr;
    void runAdjustment(const std::function<void(const QString&)>& store);
    TTCA004seleform* m_budgetPicker = nullptr;
    QCheckBox* m_refCheck = nullptr;
    QCheckBox* m_travelBox = nullptr;
    // The bar's places of the approval pairs, in the order of their actions.
    std::vector<QAction*> m_pairPlaces;
    // The claims' approval flow was started when the form was shown.
    bool m_approvalStarted = false;
    // The pending panels' edits that show whose claims they list.
    std::vector<QLineEdit*> m_pendingNames;
    // The subjects of the budget lines the subject box offers, and whose budget they are.
    QString m_linesOfBudget;
    QStringList m_budgetLineSubjects;
    std::array<QCheckBox*, 2> m_sourceChecks{};
    void showSource();
    // The tax and untaxed amounts shown for a taxed subject (or, once stored, for tax that was kept);
    // another subject without tax takes the tax away while the claim is entered.
    void updateTaxFields(bool subjectChanged);
    void refreshWaiting(std::initializer_list<bool> overStandardKinds);
    QComboBox* m_moneyKind = nullptr;
    QLineEdit *m_rate = nullptr, *m_foreignTotal = nullptr;
    // The currency box, rate and total, each with its caption.
    std::vector<std::pair<QWidget*, QWidget*>> m_currencyFields;
    QString m_homeCurrency;
    bool m_foreignInUse = false;
    void prepareCurrencies(const QString& claimNo);
    void checkReceiptCurrencies();
    std::unique_ptr<TClaimQueryPanel> m_query;
    TDBGrid *m_shareGrid = nullptr, *m_listShareGrid = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_assetHelpers;
    bool m_claimableInUse = false;
    bool m_appendPosting = false;
    std::vector<std::pair<QString, Variant>> m_carried;
    QString m_subjectAtEdit;
    bool m_busy = false;
    bool m_submitChoice = true;
    bool m_apportionInUse = false;
    // The department of the share posted last, which a new share starts with.
    QString m_lastShareDept;
    // The current share as it was before the user's edit, to go back to on a refusal.
    Currency m_shareSumBefore;
    Variant m_shareScaleBefore;
    std::vector<Event<TField&>::Connection> m_links, m_shareLinks;
    std::vector<Event<TDataSet&>::Connection> m_shareRowLinks;
    std::vector<Event<TField&>::Connection> m_receiptLinks;
    void receiptChanged(TField& field);
};

} // namespace orvia::modules::expenses
