#pragma once
// "损益结转": the rows of the voucher that moves a month's posted profit and
// loss to the year's profit subject. Every subject, department and party of
// the month nets to one row on the other side, whatever sides it was booked
// on, so that every profit-and-loss subject ends the month at zero; the
// profit subject takes what they add up to.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::ledger {

struct CarryForwardLine {
    QString SubjectNo, DeptNo, PartyKind, PartyNo;
    int Side = 1; // 1 debit, -1 credit
    Currency Sum;
};

class ProfitCarryForward {
public:
    ProfitCarryForward(TADOConnection& connection, const QString& comNo, const QDate& day);

    // The voucher's rows, the profit subject's last; empty when the month nets to nothing.
    std::vector<CarryForwardLine> Lines(const QString& profitSubject) const;
    // Whether unposted vouchers of the month have rows on profit-and-loss subjects.
    bool UnpostedProfitRows() const;
    // The numbers of the month's carry-forward vouchers already made ("记-0003"), comma separated.
    QString ExistingVouchers() const;

private:
    TADOConnection& m_connection;
    QString m_comNo;
    int m_yearMonth;
};

} // namespace orvia::modules::ledger
