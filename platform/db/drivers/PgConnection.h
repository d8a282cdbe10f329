#pragma once
// The PostgreSQL driver (libpq): one database per account set. Unquoted names fold
// to lower case on this backend; result columns get their case back from the
// statement's column names, the SQL text and the schema catalogue.

#include "platform/db/drivers/Driver.h"

typedef struct pg_conn PGconn;

namespace orvia::db {

struct PgHandle;

class PgConnection : public Connection {
public:
    explicit PgConnection(const ConnectionSettings& settings);
    ~PgConnection() override;

    Backend backend() const override { return Backend::PostgreSQL; }
    bool isOpen() const override;
    void close() override;
    std::unique_ptr<Statement> prepare(const QString& sql, const StatementOptions& options = {}) override;
    std::unique_ptr<Cursor> query(const QString& sql, std::span<const Variant> params = {},
                                  const StatementOptions& options = {}) override;
    int64_t execute(const QString& sql, std::span<const Variant> params = {}) override;
    void executeScript(const QString& sql) override;
    // Inside a transaction the write waits for the connection's next exchange.
    void executeDeferred(const QString& sql, std::span<const Variant> params = {}) override;
    void flushDeferred() override;
    // The items go to the server as one pipeline (one exchange per thousand items).
    void executeBatch(std::span<const BatchItem> items, const std::function<void(size_t, int64_t)>& counted) override;

    // Exchanges with a server that every PostgreSQL connection of this process
    // has waited for so far (one per statement run alone, one per batch).
    static uint64_t roundTrips();

    // Where this connection is: host (or socket folder), port and database;
    // no user or password.
    ConnectionSettings endpoint() const;

    // The raw handle, for benchmarks that compare against the bare C API.
    PGconn* nativeHandle() const;

    // Raises an error of this connection as EDbError (used by statements).
    [[noreturn]] void raise(EDbError error, const DeferredWriteNaming::Naming* naming = nullptr)
    {
        fail(std::move(error), naming);
    }

protected:
    void backendBegin(CommitFlush flush) override;
    void backendCommit() override;
    int64_t backendExecuteAndCommit(const QString& sql, std::span<const Variant> params) override;
    void backendRollback() override;

private:
    std::shared_ptr<PgHandle> m_handle;
};

} // namespace orvia::db
