#include "platform/db/drivers/SqliteWriteGate.h"

#include <QFileInfo>

#include <algorithm>
#include <unordered_map>

namespace orvia::db {

std::shared_ptr<SqliteWriteGate> SqliteWriteGate::forFile(const QString& file)
{
    if (file.isEmpty() || file == QLatin1String(":memory:") || file.startsWith(QLatin1String("file:")))
        return {};
    // Gates live as long as a connection uses them; the map keeps weak references
    // so that files no longer open leave nothing behind but an expired entry.
    static std::mutex lock;
    static std::unordered_map<QString, std::weak_ptr<SqliteWriteGate>> gates;
    const QFileInfo info(file);
    const QString key = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    std::lock_guard guard(lock);
    if (gates.size() > 256) std::erase_if(gates, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<SqliteWriteGate>& slot = gates[key];
    std::shared_ptr<SqliteWriteGate> gate = slot.lock();
    if (!gate) {
        gate = std::make_shared<SqliteWriteGate>();
        slot = gate;
    }
    return gate;
}

bool SqliteWriteGate::acquire(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(m_mutex);
    const uint64_t ticket = m_nextTicket++;
    m_waiting.push_back(ticket);
    const bool mine = m_changed.wait_for(guard, timeout, [&] { return !m_held && m_waiting.front() == ticket; });
    if (!mine) {
        m_waiting.erase(std::find(m_waiting.begin(), m_waiting.end(), ticket));
        // The one behind may now be at the front of a free gate.
        m_changed.notify_all();
        return false;
    }
    m_waiting.pop_front();
    m_held = true;
    return true;
}

void SqliteWriteGate::release()
{
    {
        std::lock_guard guard(m_mutex);
        m_held = false;
    }
    m_changed.notify_all();
}

} // namespace orvia::db
