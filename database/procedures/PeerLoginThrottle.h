#pragma once
// Failed logins from one address, whatever operator they name: a guesser who
// tries every LoginID in turn meets the per-operator lock-out once per
// operator, and this once for all of them. From the LoginPeerFailuresBeforeDelay
// (10) failure within LoginPeerLockSeconds (900) the next try from the address
// waits LoginPeerDelayMs (500), doubled after each further one, at most 30 s;
// LoginPeerFailuresBeforeLock (50) failures lock the address for
// LoginPeerLockSeconds. A good login does not reset the count (a guesser with
// an account of his own would reset it between guesses); failures older than
// the lock time are forgotten. Kept in the data server's memory, one per server.
// Thread-safe.

#include <QString>
#include <QtGlobal>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/core/TextHash.h"

namespace orvia::procedures {

class PeerLoginThrottle {
public:
    // Addresses remembered at most; beyond, the least recent quiet ones go.
    static constexpr size_t MaxPeers = 65536;

    // Why a login from the address is refused now, or nullopt.
    std::optional<QString> refusal(const QString& peer, qint64 nowMs);
    // Counts a failed login; true when it locks the address.
    bool recordFailure(const QString& peer, qint64 nowMs);
    // Lifts the lock and forgets the failures of the address.
    void clear(const QString& peer);

private:
    struct Peer {
        std::deque<qint64> failures; // times, oldest first
        qint64 nextTryAt = 0;
        qint64 lockedUntil = 0;
    };
    void forgetOld(Peer& p, qint64 nowMs) const;
    void prune(qint64 nowMs);

    std::mutex m_lock;
    std::unordered_map<QString, Peer, TextHash> m_peers;
};

} // namespace orvia::procedures
