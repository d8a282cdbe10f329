#include "platform/db/RepeatedTexts.h"
#include "platform/core/TextHash.h"

#include <cstring>

namespace orvia {

bool RepeatedTexts::Slot::holds(QByteArrayView utf8) const
{
    return size == utf8.size() && std::memcmp(bytes, utf8.data(), size_t(size)) == 0;
}

TextArena::Place RepeatedTexts::place(TextArena& arena, QByteArrayView utf8)
{
    if (m_off || utf8.isEmpty() || utf8.size() > MaxBytes)
        return arena.placeUtf8(utf8);
    if (m_slots.empty()) {
        if (++m_decoded < Unlooked) return arena.placeUtf8(utf8);
        m_slots.resize(SlotCount);
    }
    // Fewer than one text in eight found again: looking costs more than it saves.
    if (++m_looked == Trial) m_off = m_found < Trial / 8;
    // Two places per hash, the text met last first.
    Slot* const set = &m_slots[((quickBytesHash(utf8.data(), utf8.size()) >> 32) & (SlotCount / 2 - 1)) * 2];
    for (int way = 0; way < 2; ++way)
        if (set[way].holds(utf8)) {
            ++m_found;
            return set[way].text;
        }
    set[1] = std::move(set[0]);
    Slot& slot = set[0];
    slot.text = arena.placeUtf8(utf8);
    slot.size = utf8.size();
    std::memcpy(slot.bytes, utf8.data(), size_t(utf8.size()));
    return slot.text;
}

} // namespace orvia
