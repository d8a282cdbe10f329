#pragma once
// The marks set for many subjects at once, from a picker of the chart: the
// cash, current-account, department and non-manual-voucher subjects. The
// picker offers the mark's candidates with the marked ones chosen; on OK
// the marks are rewritten over the chosen and the unchosen ones in one
// transaction: the cash mark leaves every subject and goes to the chosen
// ones; the current-account (department) mark leaves the subtrees of the
// unchosen subjects and reaches the subtrees of the chosen ones, which lose
// the department (current-account) mark; the non-manual mark is set on the
// listed subjects alone.

#include <QStringList>
#include <functional>

namespace orvia {
class TADOConnection;
class TSelectDialog;
class TvqRootForm;
}

namespace orvia::modules::ledger {

enum class SubjectMark { Cash, Party, Department, NonManual };

void SetSubjectMarks(TADOConnection& connection, int objectNo, SubjectMark mark, const QStringList& chosen, const QStringList& unchosen);

// Runs the picker over the mark's candidates (`run` answers it; empty:
// modally) and writes its answer under the object's modify operation; false
// when cancelled or refused (the reason shown over the owner).
bool PickSubjectMarks(TvqRootForm& owner, TSelectDialog& picker, SubjectMark mark, int objectNo,
                      const std::function<int(TSelectDialog&)>& run);

} // namespace orvia::modules::ledger
