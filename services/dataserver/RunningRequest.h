#pragma once
// The request a connection's thread runs now, and the database connection it
// runs on, so that another thread can stop it: when the client hangs up (no
// one waits for the answer any more) or the server stops. A cancelled request
// ends with its statement's error; one not yet on a database connection is
// refused before it gets one. Thread-safe.

#include <QString>
#include <chrono>
#include <mutex>

struct pg_cancel;
struct sqlite3;

namespace orvia::db {
class Connection;
}

namespace orvia::dataserver {

class RunningRequest {
public:
    RunningRequest() = default;
    ~RunningRequest();
    RunningRequest(const RunningRequest&) = delete;
    RunningRequest& operator=(const RunningRequest&) = delete;

    // The request the calling thread serves, if any (set by a Scope).
    static RunningRequest* current();
    class Scope {
    public:
        explicit Scope(RunningRequest& request);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Called by the serving thread when the request takes a database connection
    // and when it gives it back; raises EDatabaseError once the request is cancelled.
    void attach(db::Connection& connection);
    void detach();
    // Whether a statement may be running now.
    bool onDatabase() const;
    // How long the request has held its database connection; zero when it holds none.
    std::chrono::milliseconds onDatabaseFor() const;

    // Stops the statement running now (again, if one runs again) and refuses
    // the request any further database connection. `why` is logged.
    void cancel();
    bool cancelled() const;
    // Before the connection's next request.
    void reset();

private:
    void releaseLocked();

    mutable std::mutex m_lock;
    bool m_cancelled = false;
    bool m_attached = false;
    std::chrono::steady_clock::time_point m_attachedAt;
    sqlite3* m_sqlite = nullptr;
    pg_cancel* m_pg = nullptr;
};

} // namespace orvia::dataserver
