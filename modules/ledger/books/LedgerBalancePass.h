#pragma once
// The running balance of a subject's detail ledger as the screen and every
// print show it: each entry and month-total row moves the balance by what the
// procedure says it adds, the cumulative rows take the year's sums of the
// month totals (starting again when the year changes), and every balance is
// shown as an amount on its side: 借 for zero and above, 贷 below, the amount
// without its sign. Rows whose summary is the opening text keep what they
// carry and move nothing. The changes stay in the rows' own copy.

#include <QString>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::ledger {

struct LedgerSides {
    QString OpeningBrief; // the summary of rows outside the running balance
    QString Debit;        // the direction of a zero or debit balance
    QString Credit;       // the direction of a credit balance
};

// The ledger row kinds (RecType).
namespace LedgerRowKinds {
inline constexpr int Hidden = -1;
inline constexpr int Entry = 0;
inline constexpr int MonthTotal = 1;
inline constexpr int YearTotal = 2;
inline constexpr int YearTotalWithoutBalance = 3;
inline constexpr int Opening = 4;
} // namespace LedgerRowKinds

// Runs over every row in its order; the first row is current afterwards.
void ComputeRunningBalance(TDataSet& rows, const LedgerSides& sides);

} // namespace orvia::modules::ledger
