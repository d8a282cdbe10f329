#pragma once
// The database connections of one account set, shared by all its sessions: a
// request borrows one for its run and gives it back, so a few hundred clients
// cost a few connections, not one each. At most `size` are open at a time; a
// request that finds them all busy waits for one. Connections unused for the
// idle time are closed. Borrowers of the limited lane (requests of clients not
// logged in) hold at most a few connections at a time, wait less, and hold
// them on top of the `size` the others may hold: however busy the lane is,
// those logged in find all of the pool.

#include "services/dataserver/RecordsetRows.h"
#include "platform/db/drivers/Driver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace orvia::dataserver {

// The limited lane of a pool: how many connections its borrowers hold at most
// at a time, and how long one waits for one.
struct PoolLane {
    int share = 0;
    std::chrono::milliseconds wait{0};
};

class ConnectionPool : public std::enable_shared_from_this<ConnectionPool> {
public:
    using Clock = std::chrono::steady_clock;
    using Opener = std::function<std::unique_ptr<db::Connection>()>;

    using Lane = PoolLane;

    ConnectionPool(int size, std::chrono::milliseconds idle, std::chrono::milliseconds wait, Lane limited = {})
        : m_size(std::max(1, size)), m_idle(idle), m_wait(wait),
          m_limited{std::clamp(limited.share, 1, std::max(1, size)), limited.wait} {}

    // One connection and what it has learnt about its tables.
    struct Pooled {
        std::unique_ptr<db::Connection> db;
        TableCatalogue tables;
        Clock::time_point lastUse = Clock::now();
    };

    // A borrowed connection; back to the pool when it goes, closed instead when
    // it was lost, is inside a transaction or was told to close.
    class Lease {
    public:
        Lease() = default;
        Lease(std::shared_ptr<ConnectionPool> pool, std::unique_ptr<Pooled> pooled, bool limited = false)
            : m_pool(std::move(pool)), m_pooled(std::move(pooled)), m_limited(limited) {}
        Lease(Lease&&) noexcept = default;
        Lease& operator=(Lease&& other) noexcept;
        ~Lease() { giveBack(); }

        explicit operator bool() const { return m_pooled != nullptr; }
        db::Connection& db() { return *m_pooled->db; }
        TableCatalogue& tables() { return m_pooled->tables; }
        // The connection holds something of its borrower (temporary tables):
        // never hand it to another.
        void closeOnReturn() { m_close = true; }

    private:
        void giveBack();
        std::shared_ptr<ConnectionPool> m_pool;
        std::unique_ptr<Pooled> m_pooled;
        bool m_close = false;
        bool m_limited = false;
    };

    // An idle connection, a new one from `open` while the borrower's side holds
    // fewer than its number (`size`, or the lane's share), or one given back
    // within the wait; else EDatabaseError. `limited`: for the limited lane,
    // within its share and its wait.
    Lease borrow(const Opener& open, bool limited = false);
    // Closes the connections idle for longer than the idle time.
    void closeIdle();
    // Connections open now, idle or borrowed.
    int openCount() const;

private:
    void giveBack(std::unique_ptr<Pooled> pooled, bool close, bool limited);
    // Whether a borrower of that side may hold one more now (under the lock).
    bool roomFor(bool limited) const;

    const int m_size;
    const std::chrono::milliseconds m_idle;
    const std::chrono::milliseconds m_wait;
    const Lane m_limited;
    int m_limitedHeld = 0;
    int m_held = 0; // borrowed by either side
    mutable std::mutex m_lock;
    std::condition_variable m_freed;
    std::vector<std::unique_ptr<Pooled>> m_free; // most recently used last
    int m_open = 0;
};

} // namespace orvia::dataserver
