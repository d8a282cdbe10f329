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

#include <QSet>

#include <functional>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

// What a verification window shows and writes: its bills as a derived table "… S" with the number as
// InvVerifyNo, its header table with the number's column and its date, and its rule.
struct TVerificationBook {
    QString name, caption, source, header, column, headerDate;
    std::function<std::unique_ptr<TTBA003_3Rule>(TADOConnection&)> makeRule;
};

class TTBA003_3Frm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA003_3Frm(QWidget* parent = nullptr);
    TTBA003_3Frm(TVerificationBook book, QWidget* parent);
    static TVerificationBook InvoiceBook();
    ~TTBA003_3Frm() override;

    TADODataSet SquareDt, Masterdataset, Detaildataset;
    TAction *actAppend = nullptr, *ActDelete = nullptr, *actQuery = nullptr;

    // The top bar: company, party caption and the groups' states shown.
    TvqLookUpComboBox2* Company() const { return m_company; }
    QLabel* PartyCaption() const { return m_partyCaption; }
    QCheckBox* StateBox(int i) const { return m_states[i]; }
    QLineEdit* PartyFilter() const { return m_partyFilter; }
    QLineEdit* OpeningTotal() const { return m_qiChu; }
    QLineEdit* ReceiptTotal() const { return m_jinHuo; }
    QLabel* TickedSums() const { return m_sums; }
    // The query: verification number, bill number (either alone), the kind ("全部", "期初", "进货", "发票") and memo.
    QLineEdit* QueryVerifyNo() const { return m_qVerifyNo; }
    QLineEdit* QueryBlNo() const { return m_qBlNo; }
    QComboBox* QueryKind() const { return m_qKind; }
    QLineEdit* QueryMemo() const { return m_qMemo; }

    // The parties read anew under the query; the groups of the first one follow.
    void QuerySettlementParties();
    // The groups of the current party; the first ticked, its bills shown.
    void LoadVerifyGroups();
    // Ticks: a group (its bills shown again), a bill (with its linked bills when ticked).
    void TickGroup(const QString& verifyNo, bool on);
    void TickBill(const QString& kind, const QString& billNo, bool on);
    QStringList TickedGroups() const;
    QStringList TickedBills() const; // "kind/number"
    // "核销", "取消核销"; the questions answered through the message presenter.
    void SaveVerification();
    void CancelVerifications();
    void ShowBill(const QString& billNo) override;
    bool ViewMode() const { return m_viewMode; }
    // "0" none; the filter the three lists share.
    QString GetFilterCondition() const;

protected:
    void FormShow() override;

private:
    QString stateCondition(const QCheckBox* const boxes[3]) const;
    void loadGroupBills();
    void refreshSums();
    QString currentParty(QString* type = nullptr) const;
    void setHook(TDataSet& rows, bool on);

    TVerificationBook m_book;
    std::unique_ptr<TTBA003_3Rule> m_rule;
    TActionList* m_actions = nullptr;
    TDataSource m_srcParties, m_srcGroups, m_srcBills;
    TDBGrid *m_partyGrid = nullptr, *m_groupGrid = nullptr, *m_billGrid = nullptr;
    TvqLookUpComboBox2* m_company = nullptr;
    QLabel *m_partyCaption = nullptr, *m_sums = nullptr;
    QCheckBox* m_states[3] = {};
    QCheckBox* m_queryStates[3] = {};
    QLineEdit *m_partyFilter = nullptr, *m_qiChu = nullptr, *m_jinHuo = nullptr, *m_qVerifyNo = nullptr, *m_qBlNo = nullptr,
              *m_qMemo = nullptr;
    QComboBox* m_qKind = nullptr;
    QWidget *m_partyPanel = nullptr, *m_topBar = nullptr;
    QSet<QString> m_groups, m_bills;
    QString m_viewNo;
    bool m_viewMode = false, m_shown = false;
};

// "采购返款核销": the same window over the rebate bills (received) and the supplier's promises.
class TTBA024Form : public TTBA003_3Frm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA024Form(QWidget* parent = nullptr);
    static TVerificationBook RebateBook();
};

} // namespace orvia::modules::purchasing
