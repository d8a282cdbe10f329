#include "framework/common/AttachmentBatchOption.h"

#include "platform/core/Settings.h"

namespace orvia {

QString ReadAttachmentBatchOption()
{
    return Settings::instance().stringValue(u"\\Software\\Karvo\\AdjunctFileBatch_option\\", u"AdjunctFileBatch");
}

} // namespace orvia
