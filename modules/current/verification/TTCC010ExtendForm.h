#pragma once
// "往来勾稽": current-account entries of one settlement party matched by hand.
// Left, the parties of the query with their debit and credit; right, the
// current party's verification groups (row 0 gathers its entries of none,
// "未核销") and below them the entries of the ticked groups. "核销" makes the
// ticked entries a new group, or the one group ticked exactly those entries;
// "取消核销" dissolves the ticked groups; "自动核销" matches the operator's
// entries on the server; "完结" and "取消完结" close and reopen balanced
// groups. The data server writes each in one transaction. Opened on one
// verification number the form only shows that group.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/core/Currency.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace orvia {
class TAction;
class TActionList;
class TDateEdit;
class TSqlCondition;
class TVQTogetherPage;
class TvqBaseCustDialog;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::current {

class TCAUnfinishedForm;
class TTCC010_ExRule;

// What a matching window works on: the whole form, or one type of current
// account (the claims', the sales funds', the purchase funds').
struct MatchingScope {
    const char* code = "TCC010_1"; // module code, of the registration and the data rights
    const char* caption = "往来勾稽";
    const char* type = nullptr;     // the one type matched; none: chosen in the query
    bool finishCondition = true;    // "已结案" / "未结案" limit the lists
    bool employees = true;          // employees offered as parties
    bool salesmanFilter = false;    // "业务员:" keeps the parties with entries of his
};

class TTCC010ExtendForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010ExtendForm(QWidget* parent = nullptr);
    ~TTCC010ExtendForm() override;

    TADODataSet SquareDt, MoneyVerifyNoMaster, MoneyVerifyNoDetail;
    TAction *actAppend = nullptr, *SaveAction = nullptr, *CancleAction = nullptr, *actQuery = nullptr, *ActQueryOk = nullptr,
            *AutoLinkAction = nullptr, *ActSumUnfinished = nullptr, *ActDelete = nullptr, *ActFinish = nullptr, *ActCancelFinish = nullptr;

    TVQTogetherPage* PartyPage() const { return m_pages[0]; }
    TVQTogetherPage* GroupPage() const { return m_pages[1]; }
    TVQTogetherPage* EntryPage() const { return m_pages[2]; }
    QLabel* SumLabel() const { return m_sumLabel; }
    QLabel* PartyName() const { return m_partyName; }
    QLineEdit* NameFilter() const { return m_nameFilter; }

    // The query's conditions.
    QRadioButton* TypeChoice(int i) const { return m_types[i]; }          // 应收预收, 应付预付, 其它应收应付
    QCheckBox* FinishBox(int i) const { return m_finish[i]; }             // 已结案, 未结案
    QCheckBox* StateBox(int i) const { return m_states[i]; }              // 未核销, 未核完, 已核完
    QCheckBox* MasterFinishBox(int i) const { return m_masterFinish[i]; } // the state row's
    QCheckBox* MasterStateBox(int i) const { return m_masterStates[i]; }
    TvqLookUpComboBox2* QComNo() const { return m_qCom; }
    QRadioButton* PartyKind(int i) const { return m_partyKinds[i]; } // 公司, 外部单位, 员工
    TvqLookUpComboBox2* QParty() const { return m_qParty; }
    QLineEdit* BillNoEdit() const { return m_billNo; }
    QLineEdit* VerifyNoEdit() const { return m_verifyNo; }
    TDateEdit* VerifyFrom() const { return m_verifyFrom; }
    TDateEdit* VerifyTo() const { return m_verifyTo; }
    QCheckBox* JieCon() const { return m_jieCon; }
    QCheckBox* DaiCon() const { return m_daiCon; }
    TvqLookUpComboBox2* QSalesman() const { return m_salesman; }
    TvqLookUpComboBox2* QDutyMan() const { return m_dutyMan; }
    TvqLookUpComboBox2* QMaker() const { return m_maker; }
    const MatchingScope& Scope() const { return m_scope; }

    // Shows the query dialog (tests answer it); empty: modally.
    std::function<int(TvqDialog&)> runQueryDialog;
    // Shows the unfinished-sum calculation (tests work it); empty: modally.
    std::function<void(TCAUnfinishedForm&)> runUnfinished;
    // Shows the method dialog of the automatic matching (tests choose in it); empty: modally.
    std::function<int(TvqDialog&)> runMethodDialog;

    void ShowQueryDialog();
    // "确定" of the query: the state row from the query's boxes, the parties read again.
    void RunQuery();
    // The current party's groups; `keep` stay ticked (with their entries) where they are listed.
    void OpenGroups(const QStringList& keep = {});
    void TickGroup(const QString& number, bool on);
    void TickEntry(const QString& caNo, bool on);
    QStringList TickedGroups() const;
    QStringList TickedEntries() const;
    Currency DebitSum() const { return m_debit; }
    Currency CreditSum() const { return m_credit; }

    void SaveVerify();
    void CancelChanges();
    void DissolveGroups();
    void AutoVerify();
    void SetFinished(bool finished);
    void ShowBill(const QString& billNo) override;
    void SetPope() override;
    bool ViewOnly() const { return m_viewOnly; }

protected:
    TTCC010ExtendForm(const MatchingScope& scope, QWidget* parent);
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildQueryPanel();
    // The conditions of the parties (the query's states) and of the groups (the state row's).
    void addListConditions(TSqlCondition& c, QCheckBox* const finish[2], QCheckBox* const states[3], bool withParty) const;
    void addEntryConditions(TSqlCondition& c) const;
    void addPermission(TSqlCondition& c) const;
    void openParties();
    void openEntries();
    void groupsTicked();
    void entriesTicked();
    void recomputeSums();
    void showSums();
    void applyPartyFilter();
    void keepStatePair(QCheckBox* const finish[2], QCheckBox* const states[3], QCheckBox* clicked);
    QString currentParty(const char* field) const;
    QString gathPayType() const;
    bool anyTickedFinished(const char* refusal);
    bool refuse(const QString& text);

    const MatchingScope m_scope;
    std::unique_ptr<TTCC010_ExRule> m_rule;
    TActionList* m_actions = nullptr;
    TVQTogetherPage* m_pages[3] = {};
    QWidget *m_partyPanel = nullptr, *m_stateRow = nullptr, *m_bottomBar = nullptr, *m_queryPanel = nullptr;
    QLabel *m_sumLabel = nullptr, *m_partyName = nullptr, *m_typeName = nullptr;
    QLineEdit *m_nameFilter = nullptr, *m_billNo = nullptr, *m_verifyNo = nullptr;
    QRadioButton* m_types[3] = {};
    QRadioButton* m_partyKinds[3] = {};
    QCheckBox *m_finish[2] = {}, *m_states[3] = {}, *m_masterFinish[2] = {}, *m_masterStates[3] = {};
    QCheckBox *m_jieCon = nullptr, *m_daiCon = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qParty = nullptr, *m_salesman = nullptr, *m_dutyMan = nullptr, *m_maker = nullptr;
    TDateEdit *m_verifyFrom = nullptr, *m_verifyTo = nullptr;
    TvqBaseCustDialog* m_queryDialog = nullptr;
    TvqDialog* m_methodDialog = nullptr;
    QTimer* m_timer = nullptr;
    QStringList m_groupsShown, m_entriesTicked;
    Currency m_debit, m_credit;
    QString m_singleNo;
    bool m_viewOnly = false, m_shown = false, m_syncing = false;
};

// "报销核销": the other receivables and payables of claims and advances.
class TTCC010_BXForm : public TTCC010ExtendForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_BXForm(QWidget* parent = nullptr);
};

// "销售资金核销": receivables and advance receipts of customers and companies.
class TDistriButionTCC010Form : public TTCC010ExtendForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDistriButionTCC010Form(QWidget* parent = nullptr);
};

// "采购资金核销": payables and advance payments of suppliers and companies.
class TStockTCC010Form : public TTCC010ExtendForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStockTCC010Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::current
