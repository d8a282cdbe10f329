#pragma once
// "往来余额表": per company, party and current-account type, the balance
// before a date range, the debit and credit movements in it and the balance
// after it, one page per balance type. The credit pages ("预收", "应付",
// "其它应付") show what is owed as positive amounts. Its heirs show one
// family of types each: the receivables, the payables and the other ones.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/current/common/TCurrentListForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTabBar;

namespace orvia::modules::current {

class TTCC010_BalanceReportForm : public TCurrentListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_BalanceReportForm(QWidget* parent = nullptr);

    // Reads the page shown under the conditions; a refused condition is told.
    void RunQuery();

    TADOStoredProc ResultDataset;
    QTabBar* Pages = nullptr;
    QComboBox* QComNo = nullptr;
    QDateEdit *QStartDate = nullptr, *QEndDate = nullptr;
    QCheckBox* UnHangUpMark = nullptr;
    TPartyKindBoxes PartyKinds;
    // The closing states read: closed and open groups (open ones at first).
    QCheckBox *Finished = nullptr, *Unfinished = nullptr;
    // Off: the lines whose closing balance is nothing are left out.
    QCheckBox* WithZero = nullptr;
    // The verification states read: none, partly and wholly verified.
    QCheckBox *ChkUnVerify = nullptr, *ChkPartVerify = nullptr, *ChkVerified = nullptr;
    QPushButton* BtnQuery = nullptr;

protected:
    // A family of types: its pages (caption and balance type, 0 for all of
    // them), the current-account types it reads and the names of its states.
    struct Family {
        QString objectName, caption, types;
        std::vector<std::pair<QString, int>> pages;
        QString stateCaption;
        QStringList states;
        bool employees = true; // employees are parties of the family
    };
    TTCC010_BalanceReportForm(const Family& family, QWidget* parent);
    void FormShow() override;

private:
    Family m_family;
};

// "应收余额表": the receivables and receipts in advance.
class TTCC010_12ReportForm : public TTCC010_BalanceReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_12ReportForm(QWidget* parent = nullptr);
};

// "应付余额表": the payables and payments in advance.
class TTCC010_10ReportForm : public TTCC010_BalanceReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_10ReportForm(QWidget* parent = nullptr);
};

// "其它应付往来余额表": the other receivables and payables.
class TReportTCC010_BXForm : public TTCC010_BalanceReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCC010_BXForm(QWidget* parent = nullptr);
};

} // namespace orvia::modules::current
