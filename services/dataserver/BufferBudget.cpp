/*
 * Keeps the running count of request bytes, in total and per peer, under one mutex. A Share adds
 * up what it took and returns exactly that sum in its destructor, which keeps both counts in step.
 */
#include "services/dataserver/BufferBudget.h"

#include <algorithm>
#include <malloc.h>

namespace orvia::dataserver {

BufferBudget::Share::~Share()
{
    m_budget.give(m_peer, m_bytes);
    // Freed blocks of this size stay with the allocator otherwise.
    constexpr int64_t LargeRequest = 8 * 1024 * 1024;
    if (m_bytes >= LargeRequest) malloc_trim(0);
}

bool BufferBudget::take(const QString& peer, int64_t bytes)
{
    if (bytes <= 0) return true;
    std::lock_guard lock(m_lock);
    const auto it = m_byPeer.find(peer);
    const int64_t ofPeer = it == m_byPeer.end() ? 0 : it->second;
    // Both limits are tested before either count changes, so a refusal needs no undoing.
    if (m_held + bytes > m_total || ofPeer + bytes > m_perPeer) return false;
    m_held += bytes;
    m_byPeer[peer] = ofPeer + bytes;
    return true;
}

void BufferBudget::give(const QString& peer, int64_t bytes)
{
    if (bytes <= 0) return;
    std::lock_guard lock(m_lock);
    m_held -= bytes;
    const auto it = m_byPeer.find(peer);
    // Dropping a peer at zero keeps the map from growing with each address ever seen.
    if (it != m_byPeer.end() && (it->second -= bytes) <= 0) m_byPeer.erase(it);
}

int64_t BufferBudget::room(const QString& peer) const
{
    std::lock_guard lock(m_lock);
    const auto it = m_byPeer.find(peer);
    const int64_t ofPeer = it == m_byPeer.end() ? 0 : it->second;
    return std::max<int64_t>(0, std::min(m_total - m_held, m_perPeer - ofPeer));
}

int64_t BufferBudget::held() const
{
    std::lock_guard lock(m_lock);
    return m_held;
}

} // namespace orvia::dataserver
