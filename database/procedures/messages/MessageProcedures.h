#pragma once
// The message procedures: every write of a message, its receivers and
// readers, attachments, publishing, bill link and short-message copies, each
// one transaction acting for the session's operator. The sender is his own
// employee unless the super user names another; only the sender edits,
// deletes, sends or marks a message, changes its receivers and readers, adds
// its attachments or queues its short messages; a receiver or reader confirms
// only for himself. With the configuration text "发送消息权限" set to "启用",
// employee receivers must lie in the departments the operator's message
// rights (bill kind "COLOOK") allow.
//
//   RDA002_NewInfo       a message (kinds 0-3), its receivers, the
//                        attachments stored under the temporary number
//                        @AttachInfoNo, the bill it is about (@BlKindNo,
//                        @BlNo: TDA021) and its short messages (@ReManCallList,
//                        "person@mobile" items in batches cut at "&"); all or
//                        nothing.
//   RDA002_EditInfo, RDA002_DeleteInfo, RDA002_SendInfo, RDA002_SetInfoUsed
//   RDA006_AffirmInfo    @ReManNo's confirmation (a bulletin: read by him)
//   RDA006_AddLookMans, RDA006_EditReManList   readers, receivers
//   RDA003_SendNode      one TDA003 row per number of the batch
//   RDA003_IsSmsSent     whether one reached @ManNo, for those who may read the message
//   RDA010_SAVEATTACH, RDA010_DeleteAttach     attachments
//   RDA002_MessageFacts  whether a message is there (for him), unconfirmed,
//                        and the departments of a bulletin
//   RDA002_UnreadMessages, RDA002_PendingBulletins   the reminder sources'
//                        rows, for the operator himself (the super user
//                        for anyone)
//   RDA002_TodaysAddressees  whom he wrote to today
//   RDA010_AttachList, RDA010_GetAttach        a message's attachments and
//                        one's bytes, for its sender, receivers and readers
//                        and those a sent bulletin is published to; clients
//                        read the messages, their publishing, bulletin
//                        readers and attachments no other way
//   RDA028_SavePublish   a bulletin's departments, valid date and publishing
//   RDA024_SetContacts   the operator's own frequent contacts
//   RDA013_GetSendNoteList   who of the receivers takes messages as SMS
//   RDA004_GetServerState    whether the gateway answered, what waits

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> messageProcedures();

// The configuration text the outbox keeps the gateway's last answer in
// ("0" answered, anything else not).
inline constexpr const char* SmsGatewayStateKey = "短信网关状态";

} // namespace orvia::procedures
