#pragma once
// The confirmation dialogs of a transfer's sides: a cash side gives the day
// the money left or arrived (TTCB007_ONEDialog), a bank side the bank's
// settlement number too (TTCB007_TOWDialog); across currencies the receipt
// gives the amount that arrived. The day of a payment must lie after the
// company's closed fund months, that of a receipt not before the payment.

#include "framework/forms/TvqDialog.h"
#include "modules/cash/transfers/TTCB007Rule.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace orvia {
class TADOConnection;
class TDateEdit;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB007_ONEDialog : public TvqDialog {
    Q_OBJECT
public:
    // `caption`: the kind's name; `receipt`: the receiving side's confirmation, else the paying side's;
    // `received`: the amount that arrived is asked for.
    TTCB007_ONEDialog(const QString& caption, bool receipt, bool received, TADOConnection* db, QWidget* parent = nullptr);

    TDateEdit* Day() const { return m_day; }
    // The settlement number (shown on a bank side's dialog only).
    QLineEdit* SquareNo() const { return m_squareNo; }
    QLineEdit* ReceivedSum() const { return m_received; }
    // The payment's company, whose closed fund months its day must lie after.
    QString ComNo;
    // A receipt's day may not lie before the payment's.
    std::optional<DateTime> LimitedTime;
    // "确定": the values, unless one is refused (the dialog says why and stays).
    bool Accept();
    TTransferConfirmation Values() const { return m_values; }

protected:
    // Refuses the number (a bank side's dialog): the text, empty when it is given.
    virtual QString NumberRefusal() const { return {}; }
    bool bankSide() const { return m_bank; }
    void showNumber(const QString& caption);
    QLabel* m_numberLabel = nullptr;

private:
    QString dayRefusal() const;
    QString closedRefusal() const;
    QString orderRefusal() const;
    QString receivedRefusal() const;

    bool m_receipt, m_bank = false;
    TADOConnection* m_db;
    TDateEdit* m_day;
    QLineEdit* m_squareNo;
    QLineEdit* m_received;
    TTransferConfirmation m_values;
};

// A bank side's dialog: the settlement number first, then the day.
class TTCB007_TOWDialog : public TTCB007_ONEDialog {
    Q_OBJECT
public:
    TTCB007_TOWDialog(const QString& caption, bool receipt, bool received, TADOConnection* db, QWidget* parent = nullptr);

protected:
    QString NumberRefusal() const override;
};

} // namespace orvia::modules::cash
