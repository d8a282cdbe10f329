#include "services/dataserver/RequestLog.h"

namespace orvia::dataserver {

RequestLog::~RequestLog() { m_shared->used -= m_bytes; }

void RequestLog::expire(Clock::time_point now)
{
    while (!m_order.empty()) {
        const auto it = m_entries.find(m_order.front());
        const bool old = it == m_entries.end() || now - it->second.at > m_keep;
        const bool over = int(m_order.size()) > m_maxEntries || m_bytes > m_maxBytes;
        if (!old && !over) break;
        if (it != m_entries.end()) {
            m_bytes -= it->second.seen.answer.size();
            m_shared->used -= it->second.seen.answer.size();
            m_entries.erase(it);
        }
        m_order.pop_front();
    }
}

std::optional<RequestLog::Seen> RequestLog::find(const QString& guid, Clock::time_point now)
{
    expire(now);
    const auto it = m_entries.find(guid);
    if (it == m_entries.end()) return std::nullopt;
    return it->second.seen;
}

void RequestLog::remember(const QString& guid, const QByteArray& answer, Clock::time_point now)
{
    if (m_entries.count(guid)) return;
    Entry e{now, {}};
    // One answer may take at most a quarter of the room, so that one large
    // answer never pushes out all the others; and all logs share one limit.
    if (answer.size() <= m_maxBytes / 4 && m_shared->used.fetch_add(answer.size()) + answer.size() <= m_shared->limit) {
        e.seen.kept = true;
        e.seen.answer = answer;
        m_bytes += answer.size();
    } else if (answer.size() <= m_maxBytes / 4) {
        m_shared->used -= answer.size();
    }
    m_entries.emplace(guid, std::move(e));
    m_order.push_back(guid);
    expire(now);
}

} // namespace orvia::dataserver
