#pragma once
// "往来维护": the current-account entries of one settlement party, one
// responsible employee or one responsible department, by closing, verification
// and hang state, with the running balance in the order shown, and the work
// on the entries ticked: verification into one group, the responsible
// department, employee and contract ("归集"), the type they are sorted into
// ("分类"), hanging them aside, an adjustment bill for the current entry
// ("调账"), the unfinished sums and the payment of one party's payables.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/current/common/TCurrentListForm.h"
#include "platform/core/Currency.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace orvia {
class TAction;
class TActionList;
class TGridSelect;
class TvqDialog;
}

namespace orvia::modules::current {

class TEntryGridLook;

class TTAC034Rule;
class TTAC034_AFrm;
class TTCB005Form;

// What a payment of ticked payables would be (CheckCanPay): the party, the
// amount and the entries, or why they cannot be paid together.
struct TPayCheck {
    QString company, companyName, partyKind, party, partyName, type, budget, dept, emp;
    Currency amount;
    QStringList bills, ids, caNos;
    QString refusal; // empty: they may be paid
};

class TTAC034Form : public TCurrentListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC034Form(QWidget* parent = nullptr);
    ~TTAC034Form() override;

    // Reads the list under the conditions; a refusal is told and the list kept.
    void RunQuery();
    // The ticked entries' CANo; the current row's when none is ticked.
    QStringList ChosenEntries() const;
    QStringList TickedEntries() const;
    void TickEntry(const QString& caNo, bool on);

    void Verify();
    void BuildRelation();
    void SetClass();
    void Hang(bool hang);
    void DropClasses();
    void Adjust();
    void SumUnfinished();
    // "对账单" of the ticked entries.
    void Statement();
    // 0 cash, 1 bank.
    void PayEntries(int medium);
    TPayCheck CheckCanPay() const;

    // The dialogs ("归集窗", the class choice, "收付明细", "对账单") shown in their place (tests work them); empty: modally.
    std::function<int(TvqDialog&)> runDialog;
    // The list's links and colours.
    TEntryGridLook& GridLook() { return *m_look; }
    // The adjustment bill "调账" opened last (it frees itself when closed).
    TTCB005Form* AdjustmentForm() const { return m_adjustment.data(); }

    TADOStoredProc datasetResult;
    QComboBox *QueryType = nullptr, *QSquareManTypeNo = nullptr, *QSquareManNo = nullptr, *QDutyManNo = nullptr, *QDutyDeptNo = nullptr;
    QComboBox *QComNo = nullptr, *QGathPayTypeNo = nullptr, *QHang = nullptr, *QBlKindNo = nullptr, *QCATypeNo = nullptr;
    QCheckBox *Finished = nullptr, *Unfinished = nullptr;
    QCheckBox* States[3] = {}; // 未核销, 未核完, 已核完
    QLineEdit *QCANo = nullptr, *QMoneyVerifyNo = nullptr, *QContractNo = nullptr;
    QDateEdit *QDateFrom = nullptr, *QDateTo = nullptr;
    TAction *ActVerify = nullptr, *ActBuildRelation = nullptr, *ActSetClass = nullptr, *ActHang = nullptr, *ActUnHang = nullptr;
    TAction *ActWLAdjust = nullptr, *ActSumUnfinished = nullptr, *ActCashPay = nullptr, *ActBankPay = nullptr, *ActDelHx = nullptr;
    TAction* ActDZD = nullptr;
    TAction *ActSortByVerify = nullptr, *ActCompany = nullptr, *ActRefresh = nullptr;
    // The running balance after the last row.
    Currency Balance;

protected:
    void FormShow() override;

private:
    void buildControls();
    void buildActions();
    void queryTypeChanged();
    void fillParties();
    void keepFinishPair(QCheckBox* clicked);
    void refreshActionStates();
    void tell(const QString& text);
    int run(TvqDialog& dialog);
    TvqDialog* dialog(QPointer<TvqDialog>& slot, const char* name, const char* caption);
    bool chosenOrTold(QStringList& caNos, const char* none);

    std::unique_ptr<TTAC034Rule> m_rule;
    std::unique_ptr<TGridSelect> m_ticks;
    QPointer<TvqDialog> m_dutyDialog, m_classDialog, m_payDialog;
    QPointer<TTCB005Form> m_adjustment;
    QPointer<TTAC034_AFrm> m_statement;
    bool m_sortByVerify = false, m_sortByParty = false, m_shown = false;
    std::unique_ptr<TEntryGridLook> m_look;
};

} // namespace orvia::modules::current
