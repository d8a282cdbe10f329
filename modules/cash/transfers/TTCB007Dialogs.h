#pragma once
// The confirmation dialogs of a transfer: "付款确认" asks for the day the money
// left the account and the bank's settlement number, "收款确认" for the day it
// arrived, the settlement number and, across currencies, the amount that
// arrived. Neither lets an empty day through.

#include "framework/forms/TvqDialog.h"
#include "modules/cash/transfers/TTCB007Rule.h"

class QLineEdit;

namespace orvia {
class TDateEdit;
}

namespace orvia::modules::cash {

class TTCB007_ONEDialog : public TvqDialog {
    Q_OBJECT
public:
    // `bankSide`: the side's account is a bank account (the settlement number is asked for);
    // `received`: the amount that arrived is asked for (receipt side across currencies).
    TTCB007_ONEDialog(const QString& caption, bool bankSide, bool received, QWidget* parent = nullptr);

    TDateEdit* Day() const { return m_day; }
    QLineEdit* SquareNo() const { return m_squareNo; }
    QLineEdit* ReceivedSum() const { return m_received; }
    // "确定": the values, unless the day is empty (the dialog stays and says so).
    bool Accept();
    TTransferConfirmation Values() const { return m_values; }

private:
    TDateEdit* m_day;
    QLineEdit* m_squareNo;
    QLineEdit* m_received;
    TTransferConfirmation m_values;
};

// The receipt side's dialog is the same with the amount that arrived.
class TTCB007_TOWDialog : public TTCB007_ONEDialog {
    Q_OBJECT
public:
    TTCB007_TOWDialog(bool bankSide, bool received, QWidget* parent = nullptr)
        : TTCB007_ONEDialog(QStringLiteral("收款确认"), bankSide, received, parent)
    {
    }
};

} // namespace orvia::modules::cash
