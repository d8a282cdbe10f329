#pragma once
// The dynamic operations of a bill kind: the check, the three audit levels,
// their cancels, and closing and reopening a bill. Each is one row of data:
// its action, its handle (the operator's right and the log's handle), the
// pre-check it runs, the direction its step moves and the phrases of its
// failures.

#include <QString>

namespace orvia {

enum class DyPreCheck { Check, Audit, CancelCheck, CancelAudit, Pause, Active };

struct TDyOperation {
    const char* action;
    const char* caption;
    int handle;      // 0: closing and reopening, which log nothing
    int auditLevel;  // 1 to 3 for the audits and their cancels
    bool cancel;
    DyPreCheck preCheck;
    int singlePhrase; // a one-bill run's failure
    int headerPhrase; // the head of a run over several bills
    bool isStep() const { return handle != 0; }
};

// The operation of the action of that name; none for any other action.
const TDyOperation* FindDyOperation(const QString& actionName);

// The levels a bill kind needs (TAS033).
struct TDyLevels {
    bool check = false, audit = false, audit2 = false, audit3 = false, close = false;
    bool any() const { return check || audit || audit2 || audit3; }
};

// The process state a successful step leaves the bill in.
QString DyStateAfter(const TDyOperation& op, const TDyLevels& levels);

} // namespace orvia
