#pragma once
// The steps of a bill's save that follow its data, run on the data server in
// the save's own database transaction (a procedure queued behind the bill's
// rows): the approval steps, the process state, the older engine's approval
// order, the pool hand-over and the removal of the bill's save marker. An
// error of any of them fails the whole save, so a bill is stored with its
// steps, state and pool entry or not at all.

#include "platform/db/drivers/Driver.h"

#include <QString>
#include <QStringList>

namespace orvia::approval {

struct BillSaveSteps {
    enum Mode { Append = 0, Modify = 1, Delete = 2 };
    Mode mode = Append;
    QString productCode;
    QString kind;
    QString billNo;
    // The bill flow is used and the master carries the state field.
    bool useBillFlow = true;
    QString stateField = QStringLiteral("BlProcStateNo");
    QString keyField = QStringLiteral("BlNo");
    // A change limited by related bills keeps its approval and state.
    bool limitedEdit = false;
    bool mayRestartApproval = false;
    // The states at which the rule hands the kind's bills to the pool.
    QStringList poolStates;
    QString loginInstanceId;
};

// What the steps did, for the caller's log and for tests.
struct BillSaveOutcome {
    QString stepState; // S: the state the approval steps give ("" when not built)
    QString finalState;
    bool enteredPool = false;
    bool updatedPool = false;
    bool leftPool = false;
};

BillSaveOutcome RunBillSaveSteps(db::Connection& connection, const BillSaveSteps& steps);

} // namespace orvia::approval
