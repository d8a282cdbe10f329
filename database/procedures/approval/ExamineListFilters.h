#pragma once
// Lists of bills narrowed before an approval action, and the start of the
// approval flow for bills that are waiting.

#include "domain/approval/ExamineLogin.h"
#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::approval {

// True when the bill's state in its kind's main table is "STA" or "INS".
bool IsBillInExamine(db::Connection& connection, const QString& kind, const QString& billNo, const QString& stateField,
                     const QString& keyField);

// Builds the steps of every bill of the list that is in approval (started list)
// and leaves the others (not-started list); the started bills' states are refreshed.
void CreateExamineFlowForBills(db::Connection& connection, const QString& productCode, const QString& kind,
                               QString& notStarted, QString& started, const QString& stateField,
                               const QString& keyField, const QString& billNos, const ExamineLogin* login = nullptr);

// Puts the kind's approval flow in force for its bills that wait in "STA" or
// "INS": their steps are built and their states refreshed. The bills are read
// from the kind's registered pending-bills view (TAS089 type 3) or else from
// its main table, keyed by the first field of its type-2 registration ("BlNo"
// without one). A registered name that is no plain identifier is refused.
// With `heldOnly` only the bills saved while the kind's approval was
// suspended: in "STA" without any step.
void StartExamineForPendingBills(const QString& kind, const QString& productCode, db::Connection& connection,
                                 const ExamineLogin* login = nullptr, bool heldOnly = false);

// The bills of the list whose action-state field is "Active", in the order read.
QString FilterActiveBills(db::Connection& connection, const QString& productCode, const QString& kind,
                          const QString& actionStateField, const QString& keyField, const QString& billNos);

// The active bills the operator may act on with the handle (allowed) and every
// other bill of the list in input order (refused).
void FilterBillsForApprovalAction(db::Connection& connection, const QString& productCode, const QString& kind,
                                  QString& refused, QString& allowed, bool cancel, const QString& actionStateField,
                                  const QString& operatorNo, const QString& handleNo, const QString& keyField,
                                  const QString& billNos, const ExamineLogin* login = nullptr);

} // namespace orvia::approval
