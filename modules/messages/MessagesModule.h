#pragma once

namespace orvia::modules::messages {

// Sets the bill-message sender and registers the message windows.
void registerMessagesModule();

} // namespace orvia::modules::messages
