#include "protocol/SessionKey.h"
#include "platform/core/Guid.h"

#include <atomic>

namespace orvia {

QString processGuid()
{
    static const QString guid = newGuidText(); // made once, thread-safe
    return guid;
}

QString GetSessionKey(const QString& connectionName, int64_t connectionNumber)
{
    return processGuid() + u'*' + connectionName + u'*' + QString::number(connectionNumber);
}

int64_t newConnectionNumber()
{
    static std::atomic<int64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace orvia
