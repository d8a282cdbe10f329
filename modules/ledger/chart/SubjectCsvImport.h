#pragma once
// The chart of accounts from a CSV file's rows (name, code, type name, parent
// code, current-account and department marks, side), written as the chart's
// rule writes subjects: under the chart's modify operation in one
// transaction, a code matched without regard to case updating that subject,
// a new one numbered "SB" from the chart's counter, sides of debit or credit
// only, a parent found by code in the chart or in the file, renames kept in
// the change log, the marks of a changed subject following to its branch and
// the paths made by the tree procedure, which refuses a subject put under its
// own branch. A code the file holds twice refuses the file whole; another
// failing row is asked about first (Yes drops it, No writes nothing).

#include <QString>
#include <functional>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::ledger {

class TTAF134Rule;

struct SubjectCsvImport {
    // Asked about a failing row (its line and the cause): true drops it.
    std::function<bool(int line, const QString& cause)> askDrop;
    // Raises with the reason when the file is refused or the server refuses
    // the writing; false when the user stopped at a failing row.
    bool Write(TTAF134Rule& rule, TDataSet& rows) const;
};

} // namespace orvia::modules::ledger
