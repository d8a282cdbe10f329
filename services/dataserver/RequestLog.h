#pragma once
// The requests a session has run lately, by the GUID of their seal, with their
// answers: a request sent again after a lost connection gets the answer of its
// first run instead of running twice. Bounded in time, count and bytes; an
// answer too large to keep is remembered as run, without its bytes.

#include <QByteArray>
#include <atomic>
#include <memory>
#include "platform/core/TextHash.h"

#include <QString>
#include <chrono>
#include <deque>
#include <optional>
#include <unordered_map>

namespace orvia::dataserver {

// The bytes all the logs of a server may keep together.
struct RequestMemory {
    explicit RequestMemory(int64_t limit) : limit(limit) {}
    const int64_t limit;
    std::atomic<int64_t> used{0};
};

class RequestLog {
public:
    using Clock = std::chrono::steady_clock;

    RequestLog(std::chrono::milliseconds keep, int maxEntries, int64_t maxBytes, std::shared_ptr<RequestMemory> shared)
        : m_keep(keep), m_maxEntries(maxEntries), m_maxBytes(maxBytes), m_shared(std::move(shared)) {}
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    struct Seen {
        bool kept = false;   // false: it ran, but its answer was too large to keep
        QByteArray answer;
    };
    std::optional<Seen> find(const QString& guid, Clock::time_point now = Clock::now());
    void remember(const QString& guid, const QByteArray& answer, Clock::time_point now = Clock::now());

private:
    void expire(Clock::time_point now);

    struct Entry {
        Clock::time_point at;
        Seen seen;
    };
    std::chrono::milliseconds m_keep;
    int m_maxEntries;
    int64_t m_maxBytes;
    std::shared_ptr<RequestMemory> m_shared;
    int64_t m_bytes = 0;
    std::unordered_map<QString, Entry, TextHash> m_entries;
    std::deque<QString> m_order; // oldest first
};

} // namespace orvia::dataserver
