#pragma once
// The voucher of a revaluation's exchange differences, put into the voucher
// entry form as a new voucher dated the month's last day: one line per row on
// its own subject, on the side the difference moves the subject's balance,
// and one line on the exchange gain and loss subject ("HDSY") for the rest.
// The rows are marked as carried inside the voucher's save; nothing is
// written here.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace orvia {
class TADOConnection;
class TDataSet;
}

namespace orvia::modules::ledger {

class TTCC001Form;

class TExchangeVoucher {
public:
    struct Row {
        QString calcNo, subjectNo;
        int subjectSide = 1; // 1 a debit-side subject, -1 a credit-side one
        double rate = 0;
        Currency difference; // positive when the balance grows on the subject's side
        QString partyType, party;
    };
    // A voucher line: its subject, its side (1 debit, -1 credit) and its amount.
    struct Line {
        QString subjectNo;
        int side = 1;
        Currency sum;
        QString partyType, party;
        bool carried = true;
    };

    static QDate LastDayOfMonth(int year, int month) { return QDate(year, month, 1).addMonths(1).addDays(-1); }
    // The rows of the open differences of VAC064_01, in their order.
    static std::vector<Row> RowsOf(TDataSet& view);
    // The lines of the rows: the balancing line last, none when the rows cancel out.
    static std::vector<Line> Lines(const std::vector<Row>& rows, const QString& exchangeSubject);

    // Starts the voucher of the rows in the entry form; raises when no
    // voucher type is set for posting.
    static void Fill(TTCC001Form& form, TADOConnection& connection, const QString& comNo, const std::vector<Row>& rows, int year, int month);
};

} // namespace orvia::modules::ledger
