#pragma once
// The memory the requests being read and taken apart hold: all together at
// most `total`, those of one peer address at most `perPeer`, so that a few
// slow senders from one machine cannot starve everyone else. A share is
// taken before the bytes are allocated (the announced size; the inflated size
// before inflating) and given back when the request is done. Thread-safe.

#include "platform/core/TextHash.h"

#include <QString>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace orvia::dataserver {

class BufferBudget {
public:
    BufferBudget(int64_t total, int64_t perPeer) : m_total(total), m_perPeer(perPeer) {}

    // False, taking nothing, when the bytes would pass either limit.
    bool take(const QString& peer, int64_t bytes);
    void give(const QString& peer, int64_t bytes);
    // What the peer may still take now.
    int64_t room(const QString& peer) const;
    int64_t held() const;

    // One request's share, given back when it goes.
    class Share {
    public:
        Share(BufferBudget& budget, QString peer) : m_budget(budget), m_peer(std::move(peer)) {}
        // Gives the share back; after a large request also the memory it
        // held, so that the server's size returns after a wave of them.
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        bool take(int64_t bytes)
        {
            if (!m_budget.take(m_peer, bytes)) return false;
            m_bytes += bytes;
            return true;
        }
        int64_t room() const { return m_budget.room(m_peer); }

    private:
        BufferBudget& m_budget;
        QString m_peer;
        int64_t m_bytes = 0;
    };

private:
    const int64_t m_total;
    const int64_t m_perPeer;
    mutable std::mutex m_lock;
    int64_t m_held = 0;
    std::unordered_map<QString, int64_t, TextHash> m_byPeer;
};

} // namespace orvia::dataserver
