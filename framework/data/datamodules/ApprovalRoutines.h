#pragma once
// Routines over the approval engine for bill forms and the main window: the
// approval actions a kind's forms offer, and the catching up of bills whose
// save stopped before their approval steps.
//
// Bills whose save stopped between its commit and the end of its approval
// steps keep their mark (TAF342). The main window's timer hands the marks to
// this routine, which builds each marked bill's approval steps with the fields
// its kind registers for the approval engine (TAS089, application type 2:
// first the bill-number field, then the state field) and removes the mark.

#include <QString>
#include <QStringList>

namespace orvia {

class TADOConnection;

// The approval actions a bill form offers in approval-list mode, joined with
// ",": the flow's when the kind's approval flow is started (and its putting in
// force while it is not in force), the own procedure's when the kind runs one,
// else none.
QString GetExamineActionNames(const QString& blKindNo, TADOConnection* connection = nullptr);

struct PendingMarksReport {
    int done = 0;
    // "kind/number: message" of each mark that stays for the next run.
    QStringList failed;
};

// Each mark on its own: a failing one keeps its mark and the others go on. The
// registered field names must be columns of the kind's table; a kind that
// registers none only loses its mark.
PendingMarksReport ProcessPendingBillMarks(TADOConnection* connection = nullptr);
// The marker run of the main window's timer.
inline void RefreshTAF342Marks(TADOConnection& connection) { ProcessPendingBillMarks(&connection); }

} // namespace orvia
