#pragma once
// Failed logins, counted in the data server's memory (one per server) before
// the password of a login is checked, so that a guess in flight counts and
// many guesses sent at once meet the same count. Attempts of one operator
// from one address take turns: one waits (a short while at most) for the one
// in flight to end, so that guesses sent at once are judged one after the
// other, and logins of the same operator at once are not taken for guesses.
//
// Of one operator from one address: from the third failure in a row the next
// try of that operator from there waits LoginDelayMs (1000), doubled after
// each further one, at most 30 s; LoginFailuresBeforeLock (10) lock that
// operator out from that address for LoginLockSeconds (900). The same operator
// logging in from another address is not held up: ten guesses from elsewhere
// cannot lock the super user out. A good login starts his count afresh.
//
// Of one address, whatever operator it names: a guesser who tries every
// LoginID in turn meets the per-operator lock once per operator, and this
// once for all of them. From the LoginPeerFailuresBeforeDelay (10) failure
// within LoginPeerWindowSeconds (3600) the next try from the address waits
// LoginPeerDelayMs (500), doubled after each further one, at most 30 s;
// LoginPeerFailuresBeforeLock (50) failures within the window lock the
// address for LoginPeerLockSeconds (900). The window is longer than the
// waits a patient guesser is told to keep take to reach the lock. A good
// login does not lower the count of others' failures (a guesser with an
// account of his own would reset it between guesses).
//
// Of one operator, from every address together: guesses spread over many
// addresses meet no lock of an address, but from the
// LoginAccountFailuresBeforeDelay (20) failure within LoginPeerWindowSeconds
// the next try of the operator from anywhere waits LoginAccountDelayMs
// (1000), doubled after each further one, at most 30 s. It is a delay only,
// never a lock: nobody can lock the super user out. His good login takes
// only its own attempt off the count. Thread-safe.

#include <QString>
#include <QtGlobal>
#include <QSet>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/core/TextHash.h"

namespace orvia::procedures {

class PeerLoginThrottle {
public:
    // Addresses and address-operator pairs remembered at most; beyond, the least recent quiet ones go.
    static constexpr size_t MaxPeers = 65536;

    // One login attempt admitted to the password check, counted as failed.
    struct Attempt {
        QString peer;
        int loginId = 0;
        qint64 at = 0;
        bool locksOperator = false; // its failure locked the operator out from the address
        bool locksPeer = false;     // ...or the address
    };

    // Why a login of the operator from the address is refused now; else the
    // attempt, counted as a failure until accepted() says otherwise. Every
    // admitted attempt ends with finished().
    std::optional<QString> admit(const QString& peer, int loginId, qint64 nowMs, Attempt& attempt);
    void finished(const Attempt& attempt);

    // The turn of the operator from the address, taken by the server before a
    // login call borrows a database connection, so that waiting for it costs
    // none; admit() and finished() of the call on the same thread use it.
    class Turn {
    public:
        Turn(PeerLoginThrottle& throttle, const QString& peer, int loginId);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        // False when the attempts before it did not end in time.
        bool taken() const { return m_taken; }

    private:
        PeerLoginThrottle& m_throttle;
        QString m_key;
        bool m_taken = false;
    };
    // Why a login would be refused now, counting nothing: asked before a
    // login takes any of the server's resources.
    std::optional<QString> refusal(const QString& peer, int loginId, qint64 nowMs);
    // The attempt had the right password: it is no failure, and the
    // operator's count from the address starts afresh.
    void accepted(const Attempt& attempt);
    // The attempt named no operator: it counts for the address alone.
    void noSuchOperator(const Attempt& attempt);
    // Lifts the lock and forgets the failures of the address.
    void clear(const QString& peer);
    // Lifts the operator's locks from every address.
    void clearOperator(int loginId);

private:
    struct Counted {
        std::deque<qint64> failures; // times, oldest first
        qint64 nextTryAt = 0;
        qint64 lockedUntil = 0;
    };
    static QString operatorKey(const QString& peer, int loginId);
    std::optional<QString> refusalLocked(const QString& peer, int loginId, qint64 nowMs) const;
    // Whether this thread holds the turn of `key` (Turn).
    bool holdsTurn(const QString& key) const;
    void forgetOld(Counted& c, qint64 since) const;
    // An attempt that was no failure leaves the count, and the wait it
    // brought once the count is below the free ones again.
    static void takeBack(std::unordered_map<int, Counted>& counts, int loginId, qint64 at, qint64 free);
    void prune(std::unordered_map<QString, Counted, TextHash>& map, qint64 nowMs);

    std::mutex m_lock;
    std::condition_variable m_turnEnded;
    QSet<QString> m_inFlight; // by operatorKey
    std::unordered_map<QString, Counted, TextHash> m_peers;
    std::unordered_map<QString, Counted, TextHash> m_operators; // by operatorKey
    std::unordered_map<int, Counted> m_accounts;                 // by LoginID, every address together
};

} // namespace orvia::procedures
