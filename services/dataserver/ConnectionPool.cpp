/*
 * Lends database connections and takes them back, counting held places separately from open
 * connections. A borrower first gets a place in its lane, then an idle connection or a newly
 * opened one; the lease's end returns both. One mutex guards the counts and the idle list, while
 * opening, and closing on return or after idling, happen outside it.
 */
#include "services/dataserver/ConnectionPool.h"

namespace orvia::dataserver {

ConnectionPool::Lease& ConnectionPool::Lease::operator=(Lease&& other) noexcept
{
    if (this != &other) {
        // The connection held so far must go back through the pool: merely overwriting the pointer
        // would close it but leave its place counted as held.
        giveBack();
        m_pool = std::move(other.m_pool);
        m_pooled = std::move(other.m_pooled);
        m_close = other.m_close;
        m_limited = other.m_limited;
    }
    return *this;
}

void ConnectionPool::Lease::giveBack()
{
    if (m_pool && m_pooled) m_pool->giveBack(std::move(m_pooled), m_close, m_limited);
    m_pool.reset();
    m_pooled.reset();
}

bool ConnectionPool::roomFor(bool limited) const
{
    // With size 10 and share 2, ten ordinary and two limited borrowers fit together: 12 held less
    // 2 limited is 10, so an eleventh ordinary one waits.
    return limited ? m_limitedHeld < m_limited.share : m_held - m_limitedHeld < m_size;
}

ConnectionPool::Lease ConnectionPool::borrow(const Opener& open, bool limited)
{
    std::unique_lock lock(m_lock);
    // Fixed once, so being woken without finding room does not lengthen the wait.
    const auto deadline = Clock::now() + (limited ? std::min(m_wait, m_limited.wait) : m_wait);
    const auto busy = [] { return EDatabaseError(QStringLiteral("数据服务器繁忙：账套的数据库连接都在使用中，请稍后再试。")); };
    // Every return wakes all waiters: a connection given back by either side may
    // be the one a borrower of the other waits for.
    while (!roomFor(limited))
        if (m_freed.wait_until(lock, deadline) == std::cv_status::timeout && !roomFor(limited)) throw busy();
    ++m_held;
    m_limitedHeld += limited;
    while (!m_free.empty()) {
        std::unique_ptr<Pooled> p = std::move(m_free.back());
        m_free.pop_back();
        if (p->db && p->db->isOpen()) return Lease(shared_from_this(), std::move(p), limited);
        --m_open; // lost while idle
    }
    ++m_open; // the place is taken before the slow open, outside the lock
    lock.unlock();
    auto p = std::make_unique<Pooled>();
    try {
        p->db = open();
    } catch (...) {
        // A failed open gives up its place and wakes the waiters, one of whom may now try.
        lock.lock();
        --m_open;
        --m_held;
        m_limitedHeld -= limited;
        m_freed.notify_all();
        throw;
    }
    return Lease(shared_from_this(), std::move(p), limited);
}

void ConnectionPool::giveBack(std::unique_ptr<Pooled> pooled, bool close, bool limited)
{
    // An open transaction would otherwise carry over to the next borrower.
    const bool reusable = !close && pooled->db && pooled->db->isOpen() && !pooled->db->inTransaction();
    if (reusable) pooled->lastUse = Clock::now();
    std::unique_ptr<Pooled> closing;
    {
        std::lock_guard lock(m_lock);
        --m_held;
        m_limitedHeld -= limited;
        if (reusable) {
            m_free.push_back(std::move(pooled));
        } else {
            --m_open;
            closing = std::move(pooled);
        }
    }
    m_freed.notify_all();
    // `closing` closes here, outside the lock.
}

void ConnectionPool::closeIdle()
{
    std::vector<std::unique_ptr<Pooled>> closing;
    {
        std::lock_guard lock(m_lock);
        const auto now = Clock::now();
        for (auto it = m_free.begin(); it != m_free.end();) {
            // Idle connections occupy no held place, so closing them need not wake waiters.
            if (now - (*it)->lastUse > m_idle) {
                closing.push_back(std::move(*it));
                it = m_free.erase(it);
                --m_open;
            } else {
                ++it;
            }
        }
    }
}

int ConnectionPool::openCount() const
{
    std::lock_guard lock(m_lock);
    return m_open;
}

} // namespace orvia::dataserver
