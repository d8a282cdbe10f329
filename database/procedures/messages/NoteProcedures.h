#pragma once
// Short notes and conversations between two employees (TDA001), each change
// one transaction for the session's operator as the person he is (also the
// super user): a conversation is started to another employee, and only its
// two people reply, confirm what was sent to them, or change or withdraw
// their own last message while it is unconfirmed; a note is replied to only
// by its receiver while it is unconfirmed, and confirmed only by its sender
// once it has a reply.
//
//   RDA001_StartConversation (@ReceiveManNo, @InfoText, @InfoNo out)
//   RDA001_Reply (@InfoNo, @InfoText)   confirms what was sent to him and answers the other
//   RDA001_Confirm (@InfoNo)
//   RDA001_UpdateLast (@InfoNo, @InfoText), RDA001_DeleteLast (@InfoNo)
//   RDA001_ReplyNote (@ID, @RevertInfoText), RDA001_AffirmNote (@ID)
//
// What he reads of them, his own alone (clients read the table no other way):
//   RDA001_UserNotes   the notes he sent or received, by their send time
//   RDA001_People (@Sent, @From, @To)   whom he started conversations with
//                      (@Sent 1) or who started them with him, in the days
//   RDA001_Conversations (@Person, @Sent, @From, @To)   those with one person
//   RDA001_ConversationText (@InfoNo)   the messages of one of his conversations

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> noteProcedures();

} // namespace orvia::procedures
