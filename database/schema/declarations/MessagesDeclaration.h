#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Messages between colleagues: the message, bulletin, note and conversation
// tables with their short-message copies, the message kinds whose rights limit
// who a message may go to, the message types and number groups, the sending
// limit switch and the phrases the message windows show.
const ModuleDeclaration& messagesDeclaration();

} // namespace orvia::schema::declarations
