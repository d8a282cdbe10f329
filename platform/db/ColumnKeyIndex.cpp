#include "platform/db/ColumnKeyIndex.h"

namespace orvia {

std::optional<int> ColumnKeyIndex::find(const ColumnViewStamp& stamp, const Cell& key, const std::function<uint32_t(int)>& rowAt)
{
    if (!(stamp == m_seen)) {
        m_seen = stamp;
        m_built = false;
        m_texts.clear();
        m_ints.clear();
        return std::nullopt;
    }
    if (!m_built) build(stamp, rowAt);
    if (stamp.column->kind() == StorageKind::Text) return m_texts.value(key.s, -1);
    return m_ints.value(key.i, -1);
}

void ColumnKeyIndex::build(const ColumnViewStamp& stamp, const std::function<uint32_t(int)>& rowAt)
{
    const Column& c = *stamp.column;
    const bool text = c.kind() == StorageKind::Text;
    if (text) m_texts.reserve(stamp.rows);
    else m_ints.reserve(stamp.rows);
    // A null matches no value; walked from the end, the first position of a value is what stays, as a scan finds it.
    for (int i = stamp.rows - 1; i >= 0; --i) {
        const uint32_t row = rowAt(i);
        if (c.isNull(row)) continue;
        if (text) m_texts.insert(c.textAt(row), i);
        else m_ints.insert(c.intAt(row), i);
    }
    m_built = true;
}

} // namespace orvia
