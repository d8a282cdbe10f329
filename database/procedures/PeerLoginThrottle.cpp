/*
 * Keeps three in-memory tallies of failed logins, by address, by operator at an address, and by
 * operator alone, and turns them into waits and locks. admit() waits until no other attempt with
 * the same address and operator is in flight, asks refusalLocked() for a standing wait or lock,
 * and only then counts the attempt as failed in advance. accepted() or noSuchOperator() later
 * corrects the tallies, and finished() or the end of a Turn lets the next attempt in. The
 * correction has to come before that release, or the next attempt is judged on a count that is
 * still too high. The tallies and the set of keys in flight are guarded by m_lock.
 */
#include "database/procedures/PeerLoginThrottle.h"
#include "platform/core/Settings.h"

#include <algorithm>
#include <chrono>

namespace orvia::procedures {

namespace {

// A negative number is raised to 0. The result is 64-bit, so callers can multiply seconds by 1000
// without overflowing an int.
qint64 setting(const char* name, int fallback)
{
    return std::max(0, Settings::instance().value(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name), fallback).toInt());
}

constexpr qint64 LongestWaitMs = 30000;

// The shift stops at 16 places so that a long run of failures cannot overflow it before the cap
// applies. With first = 1000, times 0, 1 and 4 give 1000, 2000 and 16000 ms, and times 5 gives
// 32000, cut to 30000.
qint64 doubled(qint64 first, qint64 times) { return std::min<qint64>(first << std::min<qint64>(times, 16), LongestWaitMs); }

} // namespace

void PeerLoginThrottle::takeBack(std::unordered_map<int, Counted>& counts, int loginId, qint64 at, qint64 free)
{
    const auto it = counts.find(loginId);
    if (it == counts.end()) return;
    auto& failures = it->second.failures;
    // The search runs from the newest entry, where a recent attempt is found soonest. Only one
    // entry with this time is removed, as another attempt may carry the same millisecond.
    const auto own = std::find(failures.rbegin(), failures.rend(), at);
    if (own != failures.rend()) failures.erase(std::next(own).base());
    if (qint64(failures.size()) < std::max<qint64>(1, free)) it->second.nextTryAt = 0;
}

// The line feed keeps the two parts apart, and clearOperator() relies on it to match a whole
// LoginID at the end of the key.
QString PeerLoginThrottle::operatorKey(const QString& peer, int loginId) { return peer + u'\n' + QString::number(loginId); }

namespace {

// The turn this thread holds, and of which throttle.
thread_local const PeerLoginThrottle* t_turnOf = nullptr;
// One pair per thread, so a thread can hold one Turn at a time, and a Turn must be destroyed on
// the thread that made it.
thread_local QString t_turnKey;

constexpr auto TurnWait = std::chrono::seconds(5);

} // namespace

bool PeerLoginThrottle::holdsTurn(const QString& key) const { return t_turnOf == this && t_turnKey == key; }

PeerLoginThrottle::Turn::Turn(PeerLoginThrottle& throttle, const QString& peer, int loginId)
    : m_throttle(throttle), m_key(operatorKey(peer, loginId))
{
    std::unique_lock lock(throttle.m_lock);
    // The wait releases m_lock while it sleeps, so other logins go on. On timeout m_taken stays
    // false and the destructor leaves the other holder's key alone.
    if (!throttle.m_turnEnded.wait_for(lock, TurnWait, [&] { return !throttle.m_inFlight.contains(m_key); })) return;
    throttle.m_inFlight.insert(m_key);
    t_turnOf = &throttle;
    t_turnKey = m_key;
    m_taken = true;
}

PeerLoginThrottle::Turn::~Turn()
{
    if (!m_taken) return;
    {
        std::lock_guard lock(m_throttle.m_lock);
        m_throttle.m_inFlight.remove(m_key);
        t_turnOf = nullptr;
        t_turnKey.clear();
    }
    // Waiters for different keys share this condition variable, so waking just one could wake a
    // thread whose key is still in flight.
    m_throttle.m_turnEnded.notify_all();
}

void PeerLoginThrottle::forgetOld(Counted& c, qint64 since) const
{
    while (!c.failures.empty() && c.failures.front() < since) c.failures.pop_front();
}

// Makes room for one new entry, so callers run it before they take a reference into the map. Below
// MaxPeers it does nothing; at the limit it first drops entries with no failure in the window and
// no running wait or lock.
void PeerLoginThrottle::prune(std::unordered_map<QString, Counted, TextHash>& map, qint64 nowMs)
{
    if (map.size() < MaxPeers) return;
    const qint64 since = nowMs - setting("LoginPeerWindowSeconds", 3600) * 1000;
    for (auto it = map.begin(); it != map.end();) {
        forgetOld(it->second, since);
        if (it->second.failures.empty() && it->second.lockedUntil <= nowMs && it->second.nextTryAt <= nowMs)
            it = map.erase(it);
        else
            ++it;
    }
    // Still full of live entries: the oldest news goes first.
    while (map.size() >= MaxPeers) {
        // An entry ranks by its last failure or the end of its lock, whichever is later, so a
        // locked entry outlasts one that failed at the same time.
        const auto latest = [](const Counted& c) {
            return std::max(c.failures.empty() ? 0 : c.failures.back(), c.lockedUntil);
        };
        map.erase(std::min_element(map.begin(), map.end(),
                                   [&](const auto& a, const auto& b) { return latest(a.second) < latest(b.second); }));
    }
}

// The caller holds m_lock. The address is judged first, then the operator everywhere, then the
// operator at this address; the first hit gives the message. Times left are rounded up, so 1 ms of
// a lock reads as 1 minute and 1500 ms of a wait as 2 seconds.
std::optional<QString> PeerLoginThrottle::refusalLocked(const QString& peer, int loginId, qint64 nowMs) const
{
    const auto peerIt = peer.isEmpty() ? m_peers.end() : m_peers.find(peer);
    if (peerIt != m_peers.end()) {
        const Counted& p = peerIt->second;
        if (p.lockedUntil > nowMs)
            return QStringLiteral("从地址%1登录失败的次数过多，该地址已被锁定，请%2分钟后再试，或请系统管理员解除锁定。")
                .arg(peer)
                .arg((p.lockedUntil - nowMs + 59999) / 60000);
        if (p.nextTryAt > nowMs)
            return QStringLiteral("从本机登录的尝试过于频繁，请%1秒后再试。").arg((p.nextTryAt - nowMs + 999) / 1000);
    }
    if (const auto account = m_accounts.find(loginId); account != m_accounts.end() && account->second.nextTryAt > nowMs)
        return QStringLiteral("操作员%1的登录尝试过于频繁，请%2秒后再试。").arg(loginId).arg((account->second.nextTryAt - nowMs + 999) / 1000);
    if (const auto opIt = m_operators.find(operatorKey(peer, loginId)); opIt != m_operators.end()) {
        const Counted& o = opIt->second;
        if (o.lockedUntil > nowMs)
            return QStringLiteral("登录失败次数过多，操作员%1从本机的登录已被锁定，请%2分钟后再试，或请系统管理员解除锁定。")
                .arg(loginId)
                .arg((o.lockedUntil - nowMs + 59999) / 60000);
        if (o.nextTryAt > nowMs)
            return QStringLiteral("登录尝试过于频繁，请%1秒后再试。").arg((o.nextTryAt - nowMs + 999) / 1000);
    }
    return std::nullopt;
}

std::optional<QString> PeerLoginThrottle::refusal(const QString& peer, int loginId, qint64 nowMs)
{
    std::lock_guard lock(m_lock);
    return refusalLocked(peer, loginId, nowMs);
}

std::optional<QString> PeerLoginThrottle::admit(const QString& peer, int loginId, qint64 nowMs, Attempt& attempt)
{
    std::unique_lock lock(m_lock);
    const QString key = operatorKey(peer, loginId);
    // A login's check takes milliseconds: one that waits longer meets a crowd of guesses.
    const bool held = holdsTurn(key);
    const auto waitBegan = std::chrono::steady_clock::now();
    if (!held && !m_turnEnded.wait_for(lock, TurnWait, [&] { return !m_inFlight.contains(key); }))
        return QStringLiteral("登录尝试过于频繁，请稍后再试。");
    // The time spent waiting is added, so that waits are judged and failures stamped at the moment
    // the turn came. A refusal below leaves attempt unset and nothing counted.
    nowMs += std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - waitBegan).count();
    if (auto refused = refusalLocked(peer, loginId, nowMs)) return refused;

    attempt = Attempt{peer, loginId, nowMs};
    if (!held) m_inFlight.insert(key);
    // The operator from the address: a password mistyped once or twice costs nothing.
    if (!m_operators.count(key)) prune(m_operators, nowMs);
    Counted& o = m_operators[key];
    o.failures.push_back(nowMs);
    const qint64 failures = qint64(o.failures.size());
    // The count includes this attempt: the third failure brings 1000 ms by default, the fourth
    // 2000.
    if (failures >= 3) o.nextTryAt = nowMs + doubled(setting("LoginDelayMs", 1000), failures - 3);
    if (failures >= std::max<qint64>(1, setting("LoginFailuresBeforeLock", 10))) {
        o.lockedUntil = nowMs + setting("LoginLockSeconds", 900) * 1000;
        // The lock replaces the count and the wait, so once it runs out the operator starts again
        // from zero.
        o.failures.clear();
        o.nextTryAt = 0;
        attempt.locksOperator = true;
    }
    // The operator from every address together: a delay, never a lock.
    if (!m_accounts.count(loginId) && m_accounts.size() >= MaxPeers) m_accounts.clear();
    Counted& a = m_accounts[loginId];
    forgetOld(a, nowMs - setting("LoginPeerWindowSeconds", 3600) * 1000);
    a.failures.push_back(nowMs);
    const qint64 ofAccount = qint64(a.failures.size());
    const qint64 freeOfAccount = std::max<qint64>(1, setting("LoginAccountFailuresBeforeDelay", 20));
    // By default the 20th failure brings 1000 ms, the 21st 2000, and from the 25th on the cap of
    // 30000 holds.
    if (ofAccount >= freeOfAccount) a.nextTryAt = nowMs + doubled(setting("LoginAccountDelayMs", 1000), ofAccount - freeOfAccount);
    if (peer.isEmpty()) return std::nullopt;

    // The address, whatever operator it names.
    if (!m_peers.count(peer)) prune(m_peers, nowMs);
    Counted& p = m_peers[peer];
    forgetOld(p, nowMs - setting("LoginPeerWindowSeconds", 3600) * 1000);
    p.failures.push_back(nowMs);
    const qint64 fromPeer = qint64(p.failures.size());
    const qint64 free = std::max<qint64>(1, setting("LoginPeerFailuresBeforeDelay", 10));
    // By default the 10th failure brings 500 ms, the 15th 16000, and the 16th reaches the cap.
    if (fromPeer >= free) p.nextTryAt = nowMs + doubled(setting("LoginPeerDelayMs", 500), fromPeer - free);
    if (fromPeer >= std::max<qint64>(1, setting("LoginPeerFailuresBeforeLock", 50))) {
        p.lockedUntil = nowMs + setting("LoginPeerLockSeconds", 900) * 1000;
        p.failures.clear();
        p.nextTryAt = 0;
        attempt.locksPeer = true;
    }
    return std::nullopt;
}

void PeerLoginThrottle::accepted(const Attempt& attempt)
{
    std::lock_guard lock(m_lock);
    m_operators.erase(operatorKey(attempt.peer, attempt.loginId));
    takeBack(m_accounts, attempt.loginId, attempt.at, setting("LoginAccountFailuresBeforeDelay", 20));
    const auto it = attempt.peer.isEmpty() ? m_peers.end() : m_peers.find(attempt.peer);
    if (it == m_peers.end()) return;
    Counted& p = it->second;
    // Its own count goes, and the lock or wait it alone brought.
    const auto own = std::find(p.failures.rbegin(), p.failures.rend(), attempt.at);
    if (own != p.failures.rend()) p.failures.erase(std::next(own).base());
    // The attempt that locked the address finds no time of its own above, because admit() emptied
    // the list when it set the lock.
    if (attempt.locksPeer) p.lockedUntil = 0;
    if (qint64(p.failures.size()) < std::max<qint64>(1, setting("LoginPeerFailuresBeforeDelay", 10))) p.nextTryAt = 0;
}

void PeerLoginThrottle::finished(const Attempt& attempt)
{
    {
        std::lock_guard lock(m_lock);
        const QString key = operatorKey(attempt.peer, attempt.loginId);
        // Removing the key here would let another thread in while this one still holds its Turn.
        if (holdsTurn(key)) return; // the Turn gives it back
        m_inFlight.remove(key);
    }
    m_turnEnded.notify_all();
}

void PeerLoginThrottle::noSuchOperator(const Attempt& attempt)
{
    std::lock_guard lock(m_lock);
    m_operators.erase(operatorKey(attempt.peer, attempt.loginId));
    takeBack(m_accounts, attempt.loginId, attempt.at, setting("LoginAccountFailuresBeforeDelay", 20));
}

// Operator locks met from this address are kept under other keys and stay; clearOperator() lifts
// those.
void PeerLoginThrottle::clear(const QString& peer)
{
    std::lock_guard lock(m_lock);
    m_peers.erase(peer);
}

void PeerLoginThrottle::clearOperator(int loginId)
{
    std::lock_guard lock(m_lock);
    // With the line feed in front, LoginID 5 matches a key ending in 5 alone and not one ending in
    // 15.
    const QString suffix = u'\n' + QString::number(loginId);
    std::erase_if(m_operators, [&](const auto& entry) { return entry.first.endsWith(suffix); });
    m_accounts.erase(loginId);
}

} // namespace orvia::procedures
