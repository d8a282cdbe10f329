#include "modules/messages/MessagesModule.h"

#include "modules/messages/reminders/MessageReminders.h"

namespace orvia::modules::messages {

void registerMessagesModule() { RegisterMessageReminders(); }

} // namespace orvia::modules::messages
