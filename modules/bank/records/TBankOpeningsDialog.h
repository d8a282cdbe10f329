#pragma once
// "期初维护": the opening day and balance of each bank account of a company,
// as recorded, edited in place; "确定" replaces the company's opening rows
// by the accounts given both (an account given neither keeps no opening) and
// runs each account's balances again from the day after its opening.

#include "framework/forms/TvqDialog.h"

class QTableWidget;

namespace orvia::modules::bank {

class TBankOpeningsDialog : public TvqDialog {
    Q_OBJECT
public:
    TBankOpeningsDialog(TvqDM& dataModule, const QString& comNo, QWidget* parent = nullptr);

    // One row per bank account: its code (hidden), name, opening day ("yyyy-MM-dd") and balance.
    QTableWidget* Openings = nullptr;
    // Refused with its message (nothing stored) while a row has one of day and balance only.
    bool Save();

private:
    QString m_comNo;
};

} // namespace orvia::modules::bank
