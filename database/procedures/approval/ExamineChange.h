#pragma once
// Changes an approver registers with his approval (TAW033 with the changed
// values in TAW034): written, applied and undone through the kind's procedures
// (TAW023 function types 4 to 6), with the step's ChangeMark telling while a
// registration made at it is applied.

#include "domain/approval/ExamineChangeRow.h"
#include "domain/approval/ExamineLogin.h"
#include "platform/db/drivers/Driver.h"

#include <QString>
#include <vector>

namespace orvia::approval {

// The kind's change types: ExamineChangeTypeName, ExamineChangeTypeNo.
std::unique_ptr<db::Cursor> OpenChangeTypes(const QString& kind, db::Connection& connection);
// One row per field the change type may change, with its display name and current
// value; raises EDatabaseError when the type's query lacks one of its fields.
ExamineChangeList BuildChangeList(const QString& kind, const QString& billNo, const QString& changeTypeNo,
                                  db::Connection& connection);

bool MayRegisterChange(const QString& kind, const QString& operatorNo, db::Connection& connection,
                       const ExamineLogin* login = nullptr);
// The changes a client sends with an approval, as the server takes them: the
// change type's own list for the bill (BuildChangeList, its current values)
// with the client's new values of its fields. Raises EDatabaseError, so that
// nothing is written, when the operator may not register changes of the kind,
// the kind's procedure refuses the edit, a field is not of the type, or a
// new value is anything but a plain decimal number (no exponent, "1e3" as
// little as "1E3").
ExamineChangeList CheckedChangeList(const QString& kind, const QString& billNo, const QString& changeTypeNo,
                                    const QString& operatorNo, const ExamineChangeList& sent, db::Connection& connection,
                                    const ExamineLogin* login);
bool CanEditDuringApproval(const QString& kind, const QString& billNo, const QString& editTypeNo, QString& message,
                           db::Connection& connection);
// Writes the registration and its changed values; returns its number.
int WriteChangeRegistration(const QString& changeTypeNo, const QString& kind, const QString& billNo,
                            const QString& operatorNo, const ExamineChangeList& changes, int stepListNo,
                            db::Connection& connection);
void ApplyChangeRegistration(const QString& kind, const QString& billNo, int registrationNo, db::Connection& connection);
void CancelChangeRegistration(const QString& kind, const QString& billNo, int stepListNo, db::Connection& connection);
void SetChangeMark(const QString& kind, const QString& billNo, int registrationNo, db::Connection& connection, int mark);

// The opinion with one line per change appended.
QString opinionWithChanges(const QString& opinion, const ExamineChangeList& changes);

} // namespace orvia::approval
