#pragma once
// The small routines of the message windows that ask the data server: who of
// the receivers takes messages as short messages, the short-message server's
// state, and the checks of a stored message.

#include "framework/data/bills/BillSql.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace orvia {
class TADOConnection;
class TADOStoredProc;
}

namespace orvia::modules::messages {

// The receivers (employee numbers, a comma list) who take their messages as
// SMS, in that order; `copy` when the sender asks for a copy, false when a
// message is only forwarded.
QString GetSendNoteList(TADOConnection& connection, bool copy, const QString& receiverNos);

struct SmsServerState {
    int state = 0; // 0: the gateway answered its last call
    int waiting = 0;
    int waitSeconds = 0;
};
SmsServerState GetSmsServerState(TADOConnection& connection);

// The rows a read procedure of the messages gives (the server gives each
// operator only what is his to read), opened.
std::unique_ptr<TADOStoredProc> OpenMessageRows(TADOConnection& connection, const QString& procedure, const bills::SqlArgs& args);

// No receiver has confirmed the message yet (also true when it has none).
bool IsUnaffirmed(TADOConnection& connection, const QString& infoNo);
bool MessageExists(TADOConnection& connection, const QString& infoNo);
// The departments a bulletin is published to: their names joined by ",", or
// with `names` false the stored list of numbers; empty for no number.
QString GetPublishDeptText(TADOConnection& connection, const QString& infoNo, bool names);

// The departments the operator may send messages to while the sending limit
// ("发送消息权限" "启用") is on; nullopt: no limit. `handle` is the operation
// asked (233 the addressee chooser, 234 the SMS receiver choice). A failing
// rights call raises with its reason.
std::optional<QStringList> GetMessageDeptLimit(TADOConnection& connection, int handle);

} // namespace orvia::modules::messages
