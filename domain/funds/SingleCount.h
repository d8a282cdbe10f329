#pragma once
// Merged and split payments each stand in the fund tables more than once: the
// sources and the bill they were merged into ("T"), the original and the
// pieces it was split into ("F"); UniteSplitBlNo names the other bill. So that
// no amount counts twice, a reader keeps one of the two sides:
//
// - the books of an account (journals, balances, reconciliation) keep what
//   went through the account: ordinary bills, merge results (no bill named)
//   and split pieces (the original named);
// - the reports of what was paid for keep what was asked for: ordinary bills,
//   merge sources (the result named) and split originals (none named).

#include <QString>

namespace orvia::funds {

enum class SingleCount { Books, Reports };

// The condition over UniteSplitMark and UniteSplitBlNo, in parentheses; with
// `alias` the columns are read as alias.UniteSplitMark.
QString singleCountCondition(SingleCount rule, const QString& alias = QString());

} // namespace orvia::funds
