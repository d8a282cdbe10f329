/*
 * Reads and writes one text in the shared settings, under a fixed key and name.
 */
#include "framework/common/AttachmentBatchOption.h"

#include "platform/core/Settings.h"

namespace orvia {

namespace {
constexpr char16_t Key[] = u"\\Software\\Karvo\\AdjunctFileBatch_option\\";
constexpr char16_t Name[] = u"AdjunctFileBatch";
} // namespace

QString ReadAttachmentBatchOption() { return Settings::instance().stringValue(Key, Name); }

void WriteAttachmentBatchOption(const QString& folder)
{
    // A folder of blanks only counts as empty; others are stored untrimmed.
    if (!folder.trimmed().isEmpty()) Settings::instance().setValue(Key, Name, folder);
}

} // namespace orvia
