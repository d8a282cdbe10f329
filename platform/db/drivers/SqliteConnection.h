#pragma once
// The SQLite driver: one database file per account set, WAL journal, foreign keys
// on; this process's writers of a file take turns (SqliteWriteGate), a busy timeout
// covers locks held by other processes.

#include "platform/db/drivers/Driver.h"

#include <unordered_map>

struct sqlite3;

namespace orvia::db {

struct SqliteHandle;
struct SqliteStmt;

class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(const ConnectionSettings& settings);
    ~SqliteConnection() override;

    Backend backend() const override { return Backend::SQLite; }
    bool isOpen() const override;
    void close() override;
    std::unique_ptr<Statement> prepare(const QString& sql, const StatementOptions& options = {}) override;
    void executeScript(const QString& sql) override;
    void liftWriteHoldForTransaction() override;

    // The raw handle, for benchmarks that compare against the bare C API.
    sqlite3* nativeHandle() const;

    // Raises the backend's current error as EDbError (used by statements and cursors).
    [[noreturn]] void raise(int code, bool duringPrepare);
    // Raises "database is locked" when this process's other writers held the file
    // past the busy timeout.
    [[noreturn]] void raiseLockWaitExpired();

protected:
    void backendBegin(CommitFlush flush) override;
    void backendCommit() override;
    void backendRollback() override;

private:
    std::shared_ptr<SqliteStmt> compile(const QString& sql);
    // The kept statement of the text, or a newly compiled one.
    std::shared_ptr<SqliteStmt> compiled(const QString& sql);
    int schemaVersion();
    // Runs a script without taking a writer's turn.
    void runScript(const QString& sql);
    // Back to flushing every commit once a transaction begun WithLaterCommit ended.
    void restoreFlush();

    // Compiling a statement costs more than running a small one: the statements
    // prepared are kept by text (a bounded number) and compiled once.
    static constexpr size_t MaxKeptStatements = 64;
    std::shared_ptr<SqliteHandle> m_handle;
    std::unordered_map<QString, std::shared_ptr<SqliteStmt>> m_compiled;
    int m_keptSchemaVersion = -1;
    unsigned m_keptDataVersion = 0; // the file's data version when the schema version was read
    std::shared_ptr<SqliteStmt> m_schemaVersion;
    // The running transaction was begun WithLaterCommit: synchronous is NORMAL.
    bool m_unflushed = false;
};

} // namespace orvia::db
