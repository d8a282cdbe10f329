#pragma once
// "采购发票核销": purchase invoices verified against receipts and opening
// invoices, one settlement party at a time. Left, the parties with what they
// have unverified; right, the party's verification groups (group 0: its bills
// in no group) above the bills of the ticked groups. Ticking bills makes a new
// group of them ("核销"), or changes the one group ticked; "取消核销"
// dissolves the ticked groups. Opened on one verification number, the form
// shows that group alone.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/purchasing/verification/TTBA003_3Rule.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace orvia {
class TAction;
class TActionList;
class TDateEdit;
class TDBGrid;
class TVQTogetherPage;
class TvqBaseCustDialog;
class TvqDialog;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

// What a verification window shows and writes: its bills as a derived table "… S" with the number as
// InvVerifyNo, its header table with the number's column and its date, and its rule.
struct TVerificationBook {
    QString name, caption, source, header, column, headerDate;
    std::function<std::unique_ptr<TTBA003_3Rule>(TADOConnection&)> makeRule;
    // The kind whose data rights (handle 202) the lists keep.
    QString rightsKind;
    // The query's day row: its caption and the field it asks.
    QString dayCaption, dayField;
    // The query's party lookup; whether the query chooses between suppliers and companies ("结算人:").
    QString partyCaption, partyDispatch;
    bool partyTypes = true;
    // The filter of the query's business types; with `receiptTypes` they are the receipts' and the bills that have none
    // (invoices, opening invoices) pass, else a bill passes with a chosen type or none.
    QString typeFilter;
    bool receiptTypes = true;
    // Whether the query asks for a verification number, a bill number and a kind.
    bool numbers = true;
    // Whether bills are ticked only after "核销" and written by "保存" (else "核销" writes the ticks at once and
    // "取消核销" dissolves groups).
    bool verifyingMode = false;
    // The party list's two totals: their captions and the summed columns; the tabs' captions ("%1" the rows; the bills'
    // may go on with "%2" debit, "%3" credit, "%4" balance of the ticked bills) and the ticked sums' line ("%1" debit,
    // "%2" credit, "%3" balance).
    QString firstTotal, firstTotalField, secondTotal, secondTotalField;
    QString partyTab, groupTab, billTab, sumsLine;
};

class TTBA003_3Frm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA003_3Frm(QWidget* parent = nullptr);
    TTBA003_3Frm(TVerificationBook book, QWidget* parent);
    static TVerificationBook InvoiceBook();
    ~TTBA003_3Frm() override;

    TADODataSet SquareDt, Masterdataset, Detaildataset;
    // "核销", "取消核销", "查询" (the query dialog) and its "确定"; "保存" and "取消" of the ticks while verifying.
    TAction *actAppend = nullptr, *ActDelete = nullptr, *ActQueryDlg = nullptr, *actQuery = nullptr, *SaveAction = nullptr,
            *CancleAction = nullptr;
    // While verifying (where the window has the mode): bills may be ticked, "保存" and "取消" are offered.
    bool Verifying() const { return m_verifying; }

    // The top bar: company, party caption and the groups' states shown.
    TvqLookUpComboBox2* Company() const { return m_company; }
    QLabel* PartyCaption() const { return m_partyCaption; }
    QCheckBox* StateBox(int i) const { return m_states[i]; }
    QLineEdit* PartyFilter() const { return m_partyFilter; }
    QLineEdit* OpeningTotal() const { return m_qiChu; }
    QLineEdit* ReceiptTotal() const { return m_jinHuo; }
    QLabel* TickedSums() const { return m_sums; }
    // The pages of the groups and of the bills, ticked by InvVerifyNo and by "kind/number".
    TVQTogetherPage* GroupPage() const { return m_groupPage; }
    TVQTogetherPage* BillPage() const { return m_billPage; }
    // "隐藏结算人列表" / "显示结算人列表", "隐藏数据区" / "显示数据区".
    QPushButton* PartyPanelButton() const { return m_partyButton; }
    QPushButton* DataAreaButton() const { return m_dataButton; }
    QWidget* PartyPanel() const { return m_partyPanel; }
    QWidget* DataArea() const { return m_dataArea; }

    // The query dialog's conditions: verification days, company, verification number, bill number (either number alone),
    // the states of the parties' groups, the party's type and the party, maker, memo, business types of receipts and the
    // kind ("全部", "期初", "进货", "发票").
    TDateEdit* QueryDateFrom() const { return m_qFrom; }
    TDateEdit* QueryDateTo() const { return m_qTo; }
    TvqLookUpComboBox2* QueryCompany() const { return m_qCom; }
    QLineEdit* QueryVerifyNo() const { return m_qVerifyNo; }
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QLabel* QueryBlNoLabel() const { return m_qBlNoLabel; }
    QCheckBox* QueryStateBox(int i) const { return m_queryStates[i]; }
    QRadioButton* QueryBySupplier() const { return m_qBySupplier; }
    QRadioButton* QueryByCompany() const { return m_qByCompany; }
    TvqLookUpComboBox2* QueryParty() const { return m_qParty; }
    TvqLookUpComboBox2* QueryMaker() const { return m_qMaker; }
    QLineEdit* QueryMemo() const { return m_qMemo; }
    TvqLookUpComboBox2* QueryOperationType() const { return m_qType; }
    QComboBox* QueryKind() const { return m_qKind; }
    // "查询": the query dialog, run through `runQueryDialog` when set (tests), else modally.
    void ShowQueryDialog();
    std::function<int(TvqDialog&)> runQueryDialog;
    TvqBaseCustDialog* QueryDialog() const { return m_queryDialog; }

    // "确定": the dialog's states to the top bar, the parties read anew, the query's company shown above.
    void RunQuery();
    // The parties read anew under the query; the groups of the first one follow.
    void QuerySettlementParties();
    // The groups of the current party; the first ticked, its bills shown.
    void LoadVerifyGroups();
    // Ticks: a group (its bills shown again), a bill (with its linked bills when ticked).
    void TickGroup(const QString& verifyNo, bool on);
    void TickBill(const QString& kind, const QString& billNo, bool on);
    QStringList TickedGroups() const;
    QStringList TickedBills() const; // "kind/number"
    // "核销", "取消核销"; the questions answered through the message presenter. Where the window verifies in a
    // mode, "核销" starts it, "保存" writes the ticks and "取消" goes back to browsing when confirmed.
    void SaveVerification();
    void CancelVerifications();
    void StartVerifying();
    void CancelVerifying();
    void ShowBill(const QString& billNo) override;
    bool ViewMode() const { return m_viewMode; }
    // The filter the three lists share, the operator's data rights included.
    QString GetFilterCondition() const;
    // Moving in the parties loads the current one's groups once the move rests.
    QTimer* PartyTimer() const { return m_partyTimer; }

    // The operator's actions of the window's object: each action takes its handle, those he lacks are hidden;
    // the query and the help are everybody's, "保存" and "取消" go with "核销".
    void SetPope() override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildQueryPanel(QWidget* parent);
    QString stateCondition(const QCheckBox* const boxes[3]) const;
    void loadGroupBills();
    void refreshSums();
    void partyMoved();
    QString currentParty(QString* type = nullptr) const;
    void billClicked();
    void companyChosen();
    void saveLayouts();
    void groupClicked();
    void browse();
    void writeTicks();

    TVerificationBook m_book;
    std::unique_ptr<TTBA003_3Rule> m_rule;
    TActionList* m_actions = nullptr;
    TDataSource m_srcParties;
    TVQTogetherPage *m_partyPage = nullptr, *m_groupPage = nullptr, *m_billPage = nullptr;
    TvqLookUpComboBox2* m_company = nullptr;
    QLabel *m_partyCaption = nullptr, *m_sums = nullptr, *m_qBlNoLabel = nullptr;
    QCheckBox* m_states[3] = {};
    QCheckBox* m_queryStates[3] = {};
    QLineEdit *m_partyFilter = nullptr, *m_qiChu = nullptr, *m_jinHuo = nullptr, *m_qVerifyNo = nullptr, *m_qBlNo = nullptr,
              *m_qMemo = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr;
    TvqLookUpComboBox2 *m_qCom = nullptr, *m_qParty = nullptr, *m_qMaker = nullptr, *m_qType = nullptr;
    QRadioButton *m_qBySupplier = nullptr, *m_qByCompany = nullptr;
    QComboBox* m_qKind = nullptr;
    QWidget *m_partyPanel = nullptr, *m_topBar = nullptr, *m_dataArea = nullptr, *m_queryPanel = nullptr;
    QPushButton *m_partyButton = nullptr, *m_dataButton = nullptr;
    TvqBaseCustDialog* m_queryDialog = nullptr;
    QTimer* m_partyTimer = nullptr;
    QString m_viewNo;
    bool m_viewMode = false, m_shown = false, m_syncing = false, m_copyingCompany = false, m_verifying = false;
};

// "采购返款核销": the same window over the rebate bills (received) and the supplier's promises.
class TTBA024Form : public TTBA003_3Frm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA024Form(QWidget* parent = nullptr);
    static TVerificationBook RebateBook();
};

} // namespace orvia::modules::purchasing
