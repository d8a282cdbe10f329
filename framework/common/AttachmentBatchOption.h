#pragma once
// The user's choice for attaching several files at once, kept with his other
// settings (key "\Software\Karvo\AdjunctFileBatch_option", value
// "AdjunctFileBatch"); the attachment windows read it when they open.

#include <QString>

namespace orvia {

// The stored option; empty when the user never set one.
QString ReadAttachmentBatchOption();

} // namespace orvia
