#pragma once
// What the approval screens read about bills' steps: the actions an operator may
// take on a bill, which bills of a list he may act on, the pending steps of some
// kinds, and a bill's approval history as text.

#include "domain/approval/ExamineAction.h"
#include "domain/approval/ExamineLogin.h"
#include "platform/db/drivers/Driver.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::approval {

// The approval (not check or audit) actions: the current step's and the cancel of
// the last done one. Empty while the bill's marks are taken back.
ExamineActionList GetExamineActions(const QString& productCode, const QString& kind, const QString& billNo,
                                    db::Connection& connection, const QString& operatorNo,
                                    const ExamineLogin* login = nullptr);
// The check and audit actions: the current such step and the cancel handles of
// the last done one.
ExamineActionList GetDynamicOperationActions(const QString& productCode, const QString& kind, const QString& billNo,
                                             db::Connection& connection, const QString& operatorNo);

// Splits a comma list into the bills the operator may act on with the handle
// (approve: their current step has it; cancel: their last done step has it) and
// the rest, both in input order.
void FilterBillsForApproval(const QString& productCode, const QString& kind, const QString& handleNo,
                            db::Connection& connection, QString& refused, QString& allowed, bool approve,
                            const QString& billNos, const QString& operatorNo, const ExamineLogin* login = nullptr);

// The steps in turn of bills of the kinds, with the kind's name and the state's name.
std::unique_ptr<db::Cursor> OpenPendingExamineList(const QStringList& kinds, db::Connection& connection);

// The bill's approval history, one entry per approval action or check and audit operation.
QString GetExamineHistoryText(const QString& kind, const QString& billNo, db::Connection& connection);

} // namespace orvia::approval
