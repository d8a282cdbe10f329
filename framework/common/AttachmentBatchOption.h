#pragma once
// The user's folder for attachments saved several at once, kept with his other
// settings (key "\Software\Karvo\AdjunctFileBatch_option", value
// "AdjunctFileBatch"): the attachment windows of messages and documents read
// it when they download and keep a new one when he asks.

#include <QString>

namespace orvia {

// The stored option; empty when the user never set one.
QString ReadAttachmentBatchOption();
// Keeps the folder (an empty one changes nothing).
void WriteAttachmentBatchOption(const QString& folder);

} // namespace orvia
