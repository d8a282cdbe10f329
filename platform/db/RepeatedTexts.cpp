#include "platform/db/RepeatedTexts.h"

#include <QHashFunctions>
#include <cstring>

namespace orvia {

QString RepeatedTexts::decode(QByteArrayView utf8)
{
    if (utf8.isEmpty() || utf8.size() > MaxBytes)
        return QString::fromUtf8(utf8);
    Slot& slot = m_slots[qHash(utf8) & (SlotCount - 1)];
    if (slot.size == utf8.size() && std::memcmp(slot.bytes, utf8.data(), size_t(utf8.size())) == 0)
        return slot.text;
    slot.text = QString::fromUtf8(utf8);
    slot.size = utf8.size();
    std::memcpy(slot.bytes, utf8.data(), size_t(utf8.size()));
    return slot.text;
}

} // namespace orvia
