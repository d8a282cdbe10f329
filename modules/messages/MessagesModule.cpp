#include "modules/messages/MessagesModule.h"

namespace orvia::modules::messages {

void registerMessagesModule() {}

} // namespace orvia::modules::messages
