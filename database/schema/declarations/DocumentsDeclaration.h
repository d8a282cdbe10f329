#pragma once

#include "database/schema/ModuleDeclaration.h"

namespace orvia::schema::declarations {

// Company documents: the document tables and reminders, the document objects
// whose administrators manage every kind (20001-20003), the operations of
// documents, and a demo catalogue with kinds, documents in every state,
// pictures, attachments, readers, archive numbers, nodes, reminders and the
// picture menu's document buttons.
const ModuleDeclaration& documentsDeclaration();

} // namespace orvia::schema::declarations
