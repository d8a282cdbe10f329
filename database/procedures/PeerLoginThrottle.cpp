#include "database/procedures/PeerLoginThrottle.h"
#include "platform/core/Settings.h"

#include <algorithm>

namespace orvia::procedures {

namespace {

qint64 setting(const char* name, int fallback)
{
    return std::max(0, Settings::instance().value(u"\\Software\\Karvo\\DataServer\\", QString::fromLatin1(name), fallback).toInt());
}

qint64 lockMs() { return setting("LoginPeerLockSeconds", 900) * 1000; }

} // namespace

void PeerLoginThrottle::forgetOld(Peer& p, qint64 nowMs) const
{
    const qint64 since = nowMs - lockMs();
    while (!p.failures.empty() && p.failures.front() < since) p.failures.pop_front();
}

void PeerLoginThrottle::prune(qint64 nowMs)
{
    if (m_peers.size() < MaxPeers) return;
    for (auto it = m_peers.begin(); it != m_peers.end();) {
        forgetOld(it->second, nowMs);
        if (it->second.failures.empty() && it->second.lockedUntil <= nowMs)
            it = m_peers.erase(it);
        else
            ++it;
    }
    // Still full of live entries: the oldest news goes first.
    while (m_peers.size() >= MaxPeers) {
        auto oldest = std::min_element(m_peers.begin(), m_peers.end(), [](const auto& a, const auto& b) {
            const qint64 ta = a.second.failures.empty() ? 0 : a.second.failures.back();
            const qint64 tb = b.second.failures.empty() ? 0 : b.second.failures.back();
            return std::max(ta, a.second.lockedUntil) < std::max(tb, b.second.lockedUntil);
        });
        m_peers.erase(oldest);
    }
}

std::optional<QString> PeerLoginThrottle::refusal(const QString& peer, qint64 nowMs)
{
    if (peer.isEmpty()) return std::nullopt;
    std::lock_guard lock(m_lock);
    const auto it = m_peers.find(peer);
    if (it == m_peers.end()) return std::nullopt;
    const Peer& p = it->second;
    if (p.lockedUntil > nowMs)
        return QStringLiteral("从地址%1登录失败的次数过多，该地址已被锁定，请%2分钟后再试，或请系统管理员解除锁定。")
            .arg(peer)
            .arg((p.lockedUntil - nowMs + 59999) / 60000);
    if (p.nextTryAt > nowMs)
        return QStringLiteral("从本机登录的尝试过于频繁，请%1秒后再试。").arg((p.nextTryAt - nowMs + 999) / 1000);
    return std::nullopt;
}

bool PeerLoginThrottle::recordFailure(const QString& peer, qint64 nowMs)
{
    if (peer.isEmpty()) return false;
    std::lock_guard lock(m_lock);
    if (!m_peers.count(peer)) prune(nowMs);
    Peer& p = m_peers[peer];
    forgetOld(p, nowMs);
    const qint64 limit = std::max<qint64>(1, setting("LoginPeerFailuresBeforeLock", 50));
    p.failures.push_back(nowMs);
    const qint64 count = qint64(p.failures.size());
    const qint64 free = std::max<qint64>(1, setting("LoginPeerFailuresBeforeDelay", 10));
    if (count >= free) {
        const int doublings = int(std::min<qint64>(count - free, 16));
        p.nextTryAt = nowMs + std::min<qint64>(setting("LoginPeerDelayMs", 500) << doublings, 30000);
    }
    if (count < limit) return false;
    p.lockedUntil = nowMs + lockMs();
    p.failures.clear();
    p.nextTryAt = 0;
    return true;
}

void PeerLoginThrottle::clear(const QString& peer)
{
    std::lock_guard lock(m_lock);
    m_peers.erase(peer);
}

} // namespace orvia::procedures
