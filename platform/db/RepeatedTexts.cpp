#include "platform/db/RepeatedTexts.h"

#include <QHashFunctions>
#include <cstring>

namespace orvia {

QString RepeatedTexts::decode(QByteArrayView utf8)
{
    if (m_off || utf8.isEmpty() || utf8.size() > MaxBytes)
        return QString::fromUtf8(utf8);
    // Fewer than one text in eight found again: looking costs more than it saves.
    if (++m_looked == Trial) m_off = m_found < Trial / 8;
    Slot& slot = m_slots[qHash(utf8) & (SlotCount - 1)];
    if (slot.size == utf8.size() && std::memcmp(slot.bytes, utf8.data(), size_t(utf8.size())) == 0) {
        ++m_found;
        return slot.text;
    }
    slot.text = QString::fromUtf8(utf8);
    slot.size = utf8.size();
    std::memcpy(slot.bytes, utf8.data(), size_t(utf8.size()));
    return slot.text;
}

} // namespace orvia
