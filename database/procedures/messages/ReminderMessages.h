#pragma once
// The reminder short message of a dated record (a work record "TDF006", a
// document reminder "TAX062"): one scheduled row in TDA004 (number from the
// short messages' counter, the mobile number, the text, priority 7, the send
// date and time) and its link in TDA017, kept in step with the record inside
// the caller's transaction. A record has its message while it asks for
// reminding and has a number to send to; turning reminding off or deleting
// the record removes both rows. A link whose message is gone counts as none.
//
//   KeepReminderMessage   for a work record from the client: @RecordID,
//                         @Operation (0 added, 1 changed, 2 deleted), @Remind,
//                         @InfoText, @SendAt; the performer's registered mobile
//                         number is taken, and only the performer or the
//                         registrar of the record (or the super user) keeps it

#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/DateTime.h"

namespace orvia::procedures {

enum class ReminderChange { Added = 0, Changed = 1, Deleted = 2 };

struct ReminderMessage {
    QString mobile, text;
    DateTime sendAt;
};

void keepReminderMessage(ProcSql& sql, const QString& sourceKind, const QString& recordId, ReminderChange change, bool remind,
                         const ReminderMessage& message);

// The employee's number of the short-message class, empty without one.
QString employeeMobile(ProcSql& sql, const QString& empNo);

std::vector<ProcedureDefinition> reminderMessageProcedures();

} // namespace orvia::procedures
