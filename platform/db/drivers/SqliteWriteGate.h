#pragma once
// Writers of one SQLite file in this process take turns in the order they came.
//
// SQLite lets one writer at a time hold a file; the others poll with growing sleeps
// until their busy timeout runs out. Under many writers that polling is unfair: a
// waiter can miss every short gap between other commits and fail with "database is
// locked" although the file was free often enough. The gate queues this process's
// writers in arrival order and wakes the next one the moment a write ends, so the
// busy timeout only has to cover other processes.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace orvia::db {

class SqliteWriteGate {
public:
    // The gate of a database file (one per file name in this process), or none for
    // a database that is not a named file.
    static std::shared_ptr<SqliteWriteGate> forFile(const QString& file);

    // Waits in turn; false when the time ran out before the gate came free.
    bool acquire(std::chrono::milliseconds timeout);
    // Lets the next waiter in. Any thread may release: a transaction may end on
    // another thread than the one that began it.
    void release();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<uint64_t> m_waiting;
    uint64_t m_nextTicket = 0;
    bool m_held = false;
};

} // namespace orvia::db
