#include "modules/messages/MessagesModule.h"

#include "modules/messages/forms/TBillComInfo.h"
#include "modules/messages/reminders/MessageReminders.h"

namespace orvia::modules::messages {

void registerMessagesModule()
{
    RegisterMessageReminders();
    RegisterBillMessageSender();
}

} // namespace orvia::modules::messages
