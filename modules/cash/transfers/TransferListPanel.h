#pragma once
// The two pages above a transfer list: "转出" lists the transfers by the
// paying side (company, paying account, whether it paid, the days they were
// made) and "转入" by the receiving side; each page offers its side's
// confirmation. The list follows every change of the current page.

#include "framework/data/rights/TSqlCondition.h"

#include <QWidget>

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
    };
    // `payBank`, `receiveBank`: the media of the kind's two sides; `receivingCode`: the code
    // table of the kind's receiving accounts.
    TTransferListPanel(bool payBank, bool receiveBank, const QString& receivingCode, QWidget* parent);

    QTabWidget* PageControl = nullptr;
    Side Out, In;
    // The current page's confirmation (or its cancel where only that is offered).
    QPushButton* ConfirmButton = nullptr;
    bool ReceivingPage() const;
    // The condition of the current page; `entering`: a transfer is being typed, only unconfirmed ones are listed.
    TSqlCondition PageCondition(const QString& kind, bool entering) const;

Q_SIGNALS:
    void ConditionChanged();

private:
    QWidget* makePage(Side& side, bool receiving, const QString& accountCode);
    void companyChosen(Side& side, bool bank);
    void accountChosen(Side& side);
    void stateChosen(Side& side);

    bool m_payBank, m_receiveBank;
};

} // namespace orvia::modules::cash
