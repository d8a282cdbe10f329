#pragma once
// "现金收款单": money a company receives in cash, one row of TCB001 each (the
// bank receipt form is its twin on the rows marked as bank receipts). A new
// receipt waits for its confirmation; "收款确认" opens the receipt with only
// the receiving account, the day the money arrived and the settlement number
// open and makes it "END"; "取消收款" takes a confirmation back while nothing
// was built on it. Other bills and the journals drive the form without its
// list through the fund-bill operations below.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/cash/routines/FundBillConfirmation.h"
#include "modules/cash/routines/IFundBillForm.h"

#include "platform/db/Event.h"

#include <QPointer>
#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QAction;

namespace orvia {
class TDateEdit;
class TTreeSqlSource;
class TvqLookUpTreeView;
class TOutsideBillActions;
class TvqDialog;
class TvqLookUpComboBox2;
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::cash {

class TDutyCenterGJForm;
class TTCB022DlgForm;
class TReceiptEntries;
class TSumApportForm;
class TTBC046QueryDialog_SK;
class TTCB001_CashRule;

class TTCB001_CashForm : public TvqBaseCustomizeTableForm, public IFundBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB001_CashForm(QWidget* parent = nullptr);
    ~TTCB001_CashForm() override;
    static TBillFormDescriptor Describe(const QString& kind = QStringLiteral("TCB001_1"));

    TTCB001_CashRule* ReceiptRule() const;
    TAction* ActOk = nullptr;       // "收款确认"
    TAction* ActCancelOk = nullptr; // "取消收款"
    // The bar's button of the confirmation: it carries "取消收款" for a confirmed receipt, "收款确认" for one
    // waiting, and is hidden while neither may be run.
    QToolButton* ConfirmButton() const { return m_confirmButton; }
    // The confirmation or its cancellation last started went through.
    bool ConfirmDone = false;
    bool Confirming() const { return m_confirm.Active(); }
    // "往来类型": a kind ("F1".."F4") or a class; it writes GathPayTypeNo and OtherGathPayClsNo.
    TvqLookUpComboBox2* TypeCombo() const { return m_typeCombo; }
    // Told with a TBillSavedEvent after each saved receipt (the tab or journal that opened it).
    QPointer<QWidget> Listener;
    // Runs the input dialog of a confirmation (tests answer it); empty: shown modally.
    std::function<int(TForm&)> runConfirmDialog;
    // "选择合同" (the contract combo's button): the sales contract of the payer, and its plan row, the receipt pays.
    void ChooseContract();
    // Runs the contract picker (tests answer it); empty: shown modally.
    std::function<int(TTBC046QueryDialog_SK&)> runContractDialog;
    // "其它": the adjustments of saved receipts (the ticked ones, else the current one), confirmed ones too.
    // Their handle: "调整项目", "调整部门员工" and "调整责任中心" are shown and written under it too.
    static constexpr int AdjustHandle = 3780;
    TAction* ActCheckMoneyPayTypeNo = nullptr; // "调整收付类型"
    TAction* ActProjectEnd = nullptr;          // "调整项目"
    TAction* ActDeptEmpEnd = nullptr;          // "调整部门员工"
    TAction* ActCanelApportSum = nullptr;      // "取消分摊"
    TAction* ActDutyCenterGJ = nullptr;        // "调整责任中心"
    // Runs the responsibility-centre dialog (tests answer it); empty: shown modally.
    std::function<int(TDutyCenterGJForm&)> runDutyCenterDialog;
    // "存贷设置": the stock-goods fund setting of the receipt being entered, written with its save.
    TAction* ActStockGoodsSet = nullptr;
    std::function<int(TTCB022DlgForm&)> runStockGoodsDialog;
    TAction* ActSetApportSum = nullptr;        // "设置分摊"
    TAction* ActViewApportSum = nullptr;       // "查看分摊"
    // Runs the apportionment window (tests answer it); empty: shown modally.
    std::function<int(TSumApportForm&)> runApportWindow;
    // The receipts an adjustment works on: their numbers.
    QStringList AdjustedReceipts() const;
    // Runs the adjustment dialogs (tests answer them); empty: shown modally.
    std::function<int(TvqDialog&)> runAdjustDialog;
    // "导入新增" and "同步": receipts taken over from outside software.
    TOutsideBillActions* OutsideBills() const { return m_outside.get(); }
    // The payer's open entries the receipt settles, while it is entered.
    TReceiptEntries* Entries() const { return m_entries; }
    // "汇率": base-currency units per unit of the receipt's currency, four decimals, stored with the receipt.
    QLineEdit* RateEdit() const { return m_rate; }
    Currency Rate() const;
    void SetRate(Currency rate);

    // ---- the query bar above the list ("Panel1"): company, account, confirmation and the making dates
    QWidget* QueryBar() const { return m_bar; }
    // The bar's condition; while the query panel holds a bill number, that number alone.
    TSqlCondition QueryBarCondition() const;
    // Reads the list under the bar's condition; unless forced, not again while it is the condition read last.
    void RefreshList(bool force = false);
    // The fund-bill operations drive the list: the bar reads nothing by itself.
    void DriveWithoutQueryBar() { m_barLive = false; }

    // ---- the fund-bill operations
    // A new receipt of the company, whose company stays as given.
    void AppendForCompany(const QString& company) override;
    // While filling from a source bill only the amount and the memo are shown.
    void SetFromSourceMode(bool on) override;
    bool FromSourceMode() const { return m_fromSource; }
    // After the caller filled the new receipt: what the source bill fixed stays fixed.
    void FinishFillFromSource() override;
    // The receipt of the number alone in the list; false when there is none.
    bool LoadBillByNumber(const QString& billNo);
    bool ConfirmBillByNumber(const QString& billNo, bool confirm) override;
    bool DeleteBillByNumber(const QString& billNo) override;
    void EditBillByNumber(const QString& billNo) override;
    // The receipt shown in its input window, with only the actions the list names (",actEdit," and so on;
    // ",ActGath," stands for "新增").
    void BrowseBillWithActions(const QString& billNo, const QString& actions) override;
    // 0 "增加打印许可", 1 "打印", 2 "打印设计", 3 "打印预览" of the receipt of the number.
    void PrintBillByNumber(const QString& billNo, int kind) override;

protected:
    explicit TTCB001_CashForm(const TBillFormDescriptor& descriptor, QWidget* parent);
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void SetFormState(uint8_t state) override;
    void LoadCurrentBill() override;
    void AfterBillSaved() override;
    void DataSetOpened(TDataSet& dataSet) override;
    // The day the money arrived, in an open month, and an amount received.
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void RefreshActionStates() override;
    // The other adjustments are shown exactly when "调整收付类型" is.
    void AfterApplyRights() override;
    // The list ticks the receipts the adjustments work on.
    bool NeedResultMark() const override { return true; }
    // The query panel: a typed bill number alone, else every filled condition.
    TSqlCondition GetQueryCondition() const override;
    void DoPost() override;
    void DoCancel() override;
    void FormShow() override;
    // The form's own count label (phrase 2037).
    void ShowRecordCount() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The receipts of this form: cash (0) or bank (1).
    virtual int BankCashMark() const { return 0; }

private:
    void build();
    void typeChosen();
    void showType();
    void startConfirm();
    void finishConfirm();
    void cancelConfirm();
    bool confirmed() const;
    // Made from a payment (RelevancyShiftToMark): its payer and amount are the payment's, and it is not deleted here.
    bool generatedFromPayment() const;
    bool fromBankRecord() const;
    bool posted() const;
    QString current(const char* field) const;
    void refuse(int phrase, const QString& caption = {});
    bool entering() const;
    // The receipt is made from a sales bill, whose pool entry it settles.
    bool sourceSettles() const;
    void accountChosen();
    void currencyChosen();
    void receivedChanged();
    void baseChanged();
    void rateTyped();
    void rateLeft();
    void showRateFields();
    void reloadEntries();
    // Another payer starts the department, the employee and the contract again.
    void payerChanged();
    QString m_payerBefore;
    void applyEntryTotals();
    void freeEntryFields();
    // The responsibility centres offered are the receiving company's; while entering, an empty
    // centre (or, after a new company, any) becomes its first one.
    void followCompanyCentres(bool replace);
    // The accounts offered are the receiving company's of this form's kind.
    void followCompanyAccounts();
    // The payers offered are of the payer type; a company does not pay itself.
    void followPayerType();
    static void usePayerList(TvqDBLookUpComboBox2& payers, const QString& code);
    // Nor is a paying company offered as the receiving one.
    void followPayerCompany();
    void companyChanged()
    {
        followCompanyAccounts();
        followPayerType();
        followCompanyCentres(true);
    }
    void buildAdjustments();
    void buildQueryPanel();
    void buildQueryBar();
    // The account combo offers the company's accounts of this form and "all" and "no account"; its first item is chosen.
    void offerAccounts(TvqLookUpComboBox2& accounts, const QString& company, bool chooseFirst);
    bool barActive() const;
    // The list read again after a confirmation or its cancellation: under the bar's condition while the bar
    // holds the list, so a receipt whose state the bar no longer shows leaves it.
    void relistAfterConfirmation(const Variant& key);
    // Set while a confirmation or its cancellation reads the list again (adjustments keep the rows shown).
    bool m_stateMoved = false;
    void barStateChosen();
    void barDateLeft();
    // The bar's values into the query panel as it opens, and the panel's back into the bar on its "确定".
    void barToPanel();
    void panelToBar();
    void panelDateKindChosen();
    void panelPayerTypeChosen();
    // The employees of the departments chosen in the panel (the employee list's filter).
    void filterPanelEmployees();
    // The current-account types chosen in the panel's tree, the kinds ("F" and a number) with their classes and the
    // classes chosen below them; false when none is chosen.
    bool addPanelTypes(TSqlCondition& c) const;
    void addPanelFundTypes(TSqlCondition& c) const;
    void adjust(const QString& assignments, const std::vector<Variant>& values, bool deptEmp);
    // The apportionment window for the receipt (of the list) of the number.
    void showApport(const QString& receiptNo, int mode);

    bool m_fromSource = false;
    TvqLookUpComboBox2* m_typeCombo = nullptr;
    bool m_showingType = false;
    // The fields the source bill of the receipt being entered fixed.
    QStringList m_fixedFields;
    // The current-account type of a receipt a company's payment made stays.
    bool m_typeLocked = false;
    std::vector<Event<TField&>::Connection> m_links;
    Event<TDataSet&>::Connection m_scrolled; // ends with the form, before the base's datasets

    TReceiptEntries* m_entries = nullptr;
    std::unique_ptr<TOutsideBillActions> m_outside;
    QLineEdit* m_rate = nullptr;
    // A bank receipt shows the bank and number of its receiving account.
    QLineEdit *m_accountBank = nullptr, *m_accounts = nullptr;
    void showAccountBank();
    bool m_settingAmounts = false;
    QString m_baseCurrency;
    bool m_foreignCurrencies = false;

    // The query panel's controls.
    QLineEdit *m_qBillNo = nullptr, *m_qSumFrom = nullptr, *m_qSumTo = nullptr, *m_qMemo = nullptr;
    TvqLookUpComboBox2 *m_qCompany = nullptr, *m_qAccount = nullptr, *m_qPayer = nullptr, *m_qEmp = nullptr,
                       *m_qMaker = nullptr, *m_qProject = nullptr, *m_qCentre = nullptr;
    TvqLookUpTreeView *m_qDept = nullptr, *m_qType = nullptr, *m_qFundType = nullptr;
    TTreeSqlSource *m_qDeptRows = nullptr, *m_qTypeRows = nullptr, *m_qFundTypeRows = nullptr;
    QComboBox *m_qState = nullptr, *m_qPayerType = nullptr;
    QRadioButton *m_qByMaking = nullptr, *m_qByArrival = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr, *m_qFrom1 = nullptr, *m_qTo1 = nullptr;

    // The query bar's controls and the condition it read last.
    QWidget* m_bar = nullptr;
    TvqLookUpComboBox2 *m_bCompany = nullptr, *m_bAccount = nullptr;
    QComboBox* m_bState = nullptr;
    TDateEdit *m_bFrom = nullptr, *m_bTo = nullptr;
    QRadioButton *m_bNoDate = nullptr, *m_bByDate = nullptr;
    QString m_barRead;
    bool m_barLive = true, m_barShown = false, m_barSyncing = false, m_panelOpen = false;

    // Only the receiving account, the day the money arrived and the settlement number are open.
    TFundBillConfirmation m_confirm{*this,
                                    {QStringLiteral("AccountNo"), QStringLiteral("SquareDt"), QStringLiteral("BankSquareNo")},
                                    1001,
                                    1009,
                                    ConfirmDone,
                                    runConfirmDialog,
                                    {[this] { RefreshActionStates(); }, [this](const Variant& key) { relistAfterConfirmation(key); }}};
    QToolButton* m_confirmButton = nullptr;
    QAction* m_confirmSlot = nullptr;
    // The kept values of the last appended receipt for the next one.
    Variant m_lastType, m_lastClass, m_lastPartyType, m_lastFundType;
};

// "银行收款单": the bank receipts, in the same table and with the same rule.
class TTCB001_BankForm : public TTCB001_CashForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB001_BankForm(QWidget* parent = nullptr);

protected:
    int BankCashMark() const override { return 1; }
};

} // namespace orvia::modules::cash
