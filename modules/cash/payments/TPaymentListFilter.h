#pragma once
// What the payments' list shows: the filter bar above the list ("Panel1"),
// which reloads it as soon as a value changes, and the rows of the query
// panel the list's query opens on. The bar chooses the company, the paying
// account, the making days, the confirmation and approval states and whether
// merged and split payments are seen before or after the merge or split;
// the panel adds the number, the payee, the maker, the paying days, the
// memo, the amounts, the project and the responsibility centre. A typed
// number is the whole condition. Unconfirmed payments are listed whatever
// their making day unless "按日期" is ticked.

#include "framework/data/rights/TSqlCondition.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TvqBaseCustomizeTableForm;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TPaymentListFilter : public QObject {
    Q_OBJECT
public:
    // `bank`: the payments of bank accounts (else of cash boxes).
    TPaymentListFilter(TvqBaseCustomizeTableForm& form, bool bank);

    // The first show: the bar's list is read.
    void Show();
    // The list as the bar chooses it; unchanged choices read nothing unless forced ("刷新").
    void Reload(bool force = false);
    // The bar's condition, and the query panel's.
    TSqlCondition BarCondition() const;
    TSqlCondition PanelCondition() const;
    // The panel opens on the bar's values; its values go to the bar when the query runs.
    void BarToPanel();
    void PanelToBar();
    // The bar follows a payment found by its number.
    void FollowFound();
    bool NumberTyped() const;
    // The approval state's choices are shown only where the kind is approved.
    void SetApprovalShown(bool shown);

    QFrame* Bar() const { return m_bar; }
    TvqLookUpComboBox2* BarCompany() const { return m_bCompany; }
    TvqLookUpComboBox2* BarAccount() const { return m_bAccount; }
    QComboBox* BarConfirmState() const { return m_bState; }
    QComboBox* BarApprovalState() const { return m_bApproval; }
    TDateEdit* BarFrom() const { return m_bFrom; }
    TDateEdit* BarTo() const { return m_bTo; }
    QRadioButton* BarByDate() const { return m_bByDate; }
    QCheckBox* BarBeforeSplit() const { return m_bBefore; }
    QLineEdit* PanelNumber() const { return m_qNumber; }

private:
    void buildBar();
    void buildPanel();
    bool barActive() const;
    void stateChosen();
    void dayLeft();
    void payeeTypeChosen();
    void offerAccounts(TvqLookUpComboBox2& accounts, const QString& company, bool chooseFirst) const;
    void addAccount(TSqlCondition& c, const QString& company, const QString& account) const;
    static void addStates(TSqlCondition& c, const QString& confirm, const QString& approval);

    TvqBaseCustomizeTableForm& m_form;
    const bool m_bank;
    bool m_syncing = false, m_shown = false;
    QString m_read;

    QFrame* m_bar = nullptr;
    TvqLookUpComboBox2 *m_bCompany = nullptr, *m_bAccount = nullptr;
    QComboBox *m_bState = nullptr, *m_bApproval = nullptr;
    QLabel* m_bApprovalLabel = nullptr;
    TDateEdit *m_bFrom = nullptr, *m_bTo = nullptr;
    QRadioButton *m_bNoDate = nullptr, *m_bByDate = nullptr;
    QCheckBox *m_bBefore = nullptr, *m_bAfter = nullptr;

    QLineEdit *m_qNumber = nullptr, *m_qMemo = nullptr, *m_qSumFrom = nullptr, *m_qSumTo = nullptr;
    TvqLookUpComboBox2 *m_qCompany = nullptr, *m_qAccount = nullptr, *m_qPayee = nullptr, *m_qMaker = nullptr, *m_qProject = nullptr,
                       *m_qCentre = nullptr;
    QComboBox *m_qPayeeType = nullptr, *m_qState = nullptr, *m_qApproval = nullptr;
    QRadioButton *m_qByMaking = nullptr, *m_qByPaying = nullptr;
    TDateEdit *m_qFrom = nullptr, *m_qTo = nullptr, *m_qFrom1 = nullptr, *m_qTo1 = nullptr;
};

} // namespace orvia::modules::cash
