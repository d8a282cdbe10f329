#pragma once
// The two pages above a transfer list: "转出" lists the transfers by the
// paying side (company, paying account, whether it paid, the days they were
// made) and "转入" by the receiving side; each page offers its side's
// confirmation. The list follows every change of the current page.

#include "framework/data/rights/TSqlCondition.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TTransferListPanel : public QWidget {
    Q_OBJECT
public:
    struct Side {
        TvqLookUpComboBox2* company = nullptr;
        TvqLookUpComboBox2* account = nullptr;
        QLineEdit* bank = nullptr;
        QLineEdit* number = nullptr;
        TDateEdit* from = nullptr;
        TDateEdit* to = nullptr;
        QComboBox* state = nullptr;    // "全部", "已确认", "未确认"
        QComboBox* dateMode = nullptr; // "全部", "按日期": whether unconfirmed transfers are taken by their day
        QComboBox* approval = nullptr; // "全部", "已审", "未审", "审批中", where the kind is approved
    };
    // The approval states after "全部" with the term each adds to a list's condition.
    static const std::vector<std::pair<QString, QString>>& ApprovalTerms();
    // `payBank`, `receiveBank`: the media of the kind's two sides; `receivingCode`: the code
    // table of the kind's receiving accounts.
    // `approved`: the kind's pages offer the approval state (the paying page's is shown by ShowApproval).
    TTransferListPanel(bool payBank, bool receiveBank, const QString& receivingCode, bool approved, QWidget* parent);
    // The paying page's approval state is offered while the kind has a check or an audit step.
    void ShowApproval(bool shown);

    QTabWidget* PageControl = nullptr;
    Side Out, In;
    // The current page's confirmation (or its cancel where only that is offered).
    QPushButton* ConfirmButton = nullptr;
    bool ReceivingPage() const;
    // The condition of the current page; `entering`: a transfer is being typed, only unconfirmed ones are listed.
    TSqlCondition PageCondition(const QString& kind, bool entering) const;

Q_SIGNALS:
    // The page, a company, an account or a day changed.
    void ConditionChanged();
    // A confirmation, date-mode or approval choice changed.
    void StateChanged();

private:
    QWidget* makePage(Side& side, bool receiving, const QString& accountCode, bool approved);
    void companyChosen(Side& side, bool bank);
    void accountChosen(Side& side);
    void stateChosen(Side& side);

    bool m_payBank, m_receiveBank;
};

} // namespace orvia::modules::cash
