/*
 * Lets one thread stop the database work of another. A Scope resets the request and makes it the
 * calling thread's current one; attach then stores what is needed to interrupt the connection, and
 * cancel uses it under the same mutex. The cancelled flag outlasts detach and is cleared only by
 * reset, so every attach in between is refused.
 */
#include "services/dataserver/RunningRequest.h"

#include "platform/core/Exceptions.h"
#include "platform/db/drivers/PgConnection.h"
#include "platform/db/drivers/SqliteConnection.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace orvia::dataserver {

namespace {

thread_local RunningRequest* currentRequest = nullptr;

} // namespace

RunningRequest::~RunningRequest()
{
    std::lock_guard lock(m_lock);
    releaseLocked();
}

RunningRequest* RunningRequest::current() { return currentRequest; }

RunningRequest::Scope::Scope(RunningRequest& request)
{
    request.reset();
    currentRequest = &request;
}

// Clears the pointer instead of restoring an earlier one, so scopes must not be nested on one
// thread.
RunningRequest::Scope::~Scope() { currentRequest = nullptr; }

void RunningRequest::attach(db::Connection& connection)
{
    std::lock_guard lock(m_lock);
    if (m_cancelled) throw EDatabaseError(QStringLiteral("请求已被取消（客户端已断开或数据服务器正在停止）。"));
    // Frees the cancel handle of an earlier attach that was not detached, which would otherwise
    // leak when m_pg is overwritten.
    releaseLocked();
    // Taken here, on the thread that owns the connection; the cancel itself is
    // safe from any thread.
    if (auto* pg = dynamic_cast<db::PgConnection*>(&connection)) {
        if (pg->nativeHandle()) m_pg = PQgetCancel(pg->nativeHandle());
    } else if (auto* lite = dynamic_cast<db::SqliteConnection*>(&connection)) {
        m_sqlite = lite->nativeHandle();
    }
    m_attached = true;
    m_attachedAt = std::chrono::steady_clock::now();
}

void RunningRequest::detach()
{
    std::lock_guard lock(m_lock);
    releaseLocked();
}

// The caller must hold m_lock, which is not recursive. Nulling the pointers makes a second call
// harmless, as when the destructor follows detach.
void RunningRequest::releaseLocked()
{
    if (m_pg) PQfreeCancel(m_pg);
    m_pg = nullptr;
    m_sqlite = nullptr;
    m_attached = false;
}

bool RunningRequest::onDatabase() const
{
    std::lock_guard lock(m_lock);
    return m_attached;
}

std::chrono::milliseconds RunningRequest::onDatabaseFor() const
{
    std::lock_guard lock(m_lock);
    // m_attachedAt keeps its old value after detach, so the flag decides.
    if (!m_attached) return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_attachedAt);
}

void RunningRequest::cancel()
{
    std::lock_guard lock(m_lock);
    m_cancelled = true;
    // The connection stays open while attached: its thread detaches before it
    // gives the connection back, and waits for this lock to do so.
    if (m_sqlite) sqlite3_interrupt(m_sqlite);
    if (m_pg) {
        char error[256];
        PQcancel(m_pg, error, sizeof error);
    }
}

bool RunningRequest::cancelled() const
{
    std::lock_guard lock(m_lock);
    return m_cancelled;
}

void RunningRequest::reset()
{
    std::lock_guard lock(m_lock);
    m_cancelled = false;
    releaseLocked();
}

} // namespace orvia::dataserver
