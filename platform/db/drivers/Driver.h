#pragma once
// The small interface every database backend offers: open a connection, prepare
// statements with positional parameters, stream result rows through a cursor, and
// count nested transactions. SQLite (one file per account set) and PostgreSQL (one
// database per account set) implement it.

#include "platform/core/FieldType.h"
#include "platform/core/Variant.h"
#include "platform/db/drivers/DbError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace orvia::db {

enum class Backend { SQLite, PostgreSQL };

// How a transaction's commit reaches the disk. Own: the commit is flushed before
// it returns. WithLaterCommit: for writes whose worth lies only in a later write
// that is itself flushed (a number drawn for the bill then saved under it); the
// commit survives a crash of the process at once, and a power cut once a later
// flushed commit of the same database follows, since the log is written and
// flushed in order: a power cut before that takes back only writes nothing used.
enum class CommitFlush { Own, WithLaterCommit };

QString backendName(Backend backend);

struct ConnectionSettings {
    Backend backend = Backend::SQLite;
    // SQLite: the database file; created when absent and `create` is set.
    QString file;
    bool create = true;
    // PostgreSQL: host name or socket folder, port, user, password, database.
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString database;
    // Seconds a statement waits for a lock held by another connection.
    int busyTimeoutSeconds = 5;
    // Milliseconds a statement may run before the backend cancels it
    // (DbErrorKind::Cancelled); 0: no limit. Pinned on every connection.
    int statementTimeoutMs = 0;
    // SQLite: opened only for reading; nothing of the file is changed (no
    // journal mode is set), so a file that is then refused stays as it was.
    bool readOnly = false;
    // SQLite: the longest a connection may hold the file's write lock (from its
    // first write to the end of its transaction) while others may wait for it;
    // a statement running past it is cancelled with writeHeldTooLongCode().
    // 0: no limit.
    int writeHoldMs = 0;
    // The largest text or binary value a statement may make or take (SQLite),
    // and the largest result the backend may hand over at once (PostgreSQL);
    // a larger one fails with valueTooLargeCode() (resultTooLargeCode()) before
    // it is converted. 0: none.
    int64_t maxValueBytes = 0;
    // PostgreSQL: the largest result handed over at once, when it differs from maxValueBytes (0: the same).
    int64_t maxResultBytes = 0;
};

// What a schema knows about a column of a table, handed back to the drivers so that
// result columns keep the case the schema gives them and carry the schema's type.
struct CatalogueColumn {
    QString table;   // the table's name as the schema writes it
    QString column;  // the column's name as the schema writes it
    TFieldType type = ftUnknown;
    int size = 0;
    bool key = false; // part of the table's row key
};

// Implemented by the schema; consulted with backend names (which PostgreSQL folds to
// lower case), so lookups ignore case.
class ColumnCatalogue {
public:
    virtual ~ColumnCatalogue() = default;
    virtual std::optional<CatalogueColumn> findColumn(const QString& table, const QString& column) const = 0;
    // Any name the schema knows (table or column), in the schema's case.
    virtual std::optional<QString> findName(const QString& name) const = 0;
};

struct ColumnInfo {
    QString name;        // as the SQL text or the schema writes it
    TFieldType type = ftUnknown;
    int size = 0;        // characters of a text column, 0 when unknown or unbounded
    QString baseTable;   // empty for computed columns
    QString baseColumn;
    bool key = false;    // part of the base table's row key
};

// How the values of a column are taken row by row in bulk (Cursor::readRow).
enum class ValueRead : uint8_t { Int, Scaled, Real, Date, Text, Binary };

// One value of the current row as Cursor::readRow hands it over: `i` holds an
// integer or scaled money (Currency::scaled), `d` a float or a date serial,
// `utf8` a text as the backend holds it (valid until the cursor moves on) or,
// when the backend has no UTF-8 bytes, `text`; `bytes` a binary value.
struct RowValue {
    bool null = true;
    int64_t i = 0;
    double d = 0;
    std::optional<QByteArrayView> utf8;
    QString text;
    QByteArray bytes;
};

// Rows of one executed statement, read front to back. The first next() moves to the
// first row. Getters read the current row; column indexes start at 0.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int columnCount() const = 0;
    virtual const ColumnInfo& column(int index) const = 0;
    virtual bool next() = 0;

    virtual bool isNull(int index) const = 0;
    virtual int64_t getInt64(int index) const = 0;
    virtual double getDouble(int index) const = 0;
    virtual QString getString(int index) const = 0;
    // The UTF-8 bytes getString() decodes, valid until the cursor moves on; none
    // when the backend does not hold the text that way.
    virtual std::optional<QByteArrayView> getUtf8(int) const { return std::nullopt; }
    virtual QByteArray getBytes(int index) const = 0;
    virtual Currency getCurrency(int index) const = 0;
    virtual DateTime getDateTime(int index) const = 0;
    // The value in the form the column's type asks for; Null for a database null.
    virtual Variant value(int index) const;
    // Every value of the current row, column i read as reads[i] says into out[i]:
    // one call a row where a loader would make two a value.
    virtual void readRow(std::span<const ValueRead> reads, std::span<RowValue> out) const;

    // Index of the column with that name (ignoring case), -1 when there is none.
    int indexOf(const QString& name) const;
};

struct StatementOptions {
    // Result column names as the SQL text writes them (the translator knows them);
    // used to give back the case a backend folded away.
    QStringList columnNames;
    // Types of the result columns by position, as the caller knows them (a procedure's
    // declaration, the translator's reading of CONVERT); they apply to computed columns,
    // whose type a backend cannot tell alike (SQLite gives none for an empty result).
    std::vector<TFieldType> columnTypes;
    // Types of the last result columns, the final entry the last column's: for a
    // result whose leading columns are not counted in the text (SELECT *, x AS y).
    std::vector<TFieldType> lastColumnTypes;

    // The type given for result column `index` of `count`; ftUnknown when none is.
    TFieldType givenType(int index, int count) const
    {
        if (size_t(index) < columnTypes.size() && columnTypes[size_t(index)] != ftUnknown) return columnTypes[size_t(index)];
        const int fromEnd = count - 1 - index;
        if (fromEnd >= 0 && size_t(fromEnd) < lastColumnTypes.size())
            return lastColumnTypes[lastColumnTypes.size() - 1 - size_t(fromEnd)];
        return ftUnknown;
    }
};

// A prepared statement. Parameters are positional: "?" on SQLite, "$1".. on PostgreSQL.
class Statement {
public:
    virtual ~Statement() = default;
    virtual int parameterCount() const = 0;
    // Runs the statement and returns its rows. The cursor may outlive the statement.
    virtual std::unique_ptr<Cursor> query(std::span<const Variant> params = {}) = 0;
    // Runs the statement and returns the number of rows it changed.
    virtual int64_t execute(std::span<const Variant> params = {}) = 0;
};

// One execution of a batch: a statement prepared on the connection and its values.
struct BatchItem {
    Statement* statement = nullptr;
    std::span<const Variant> params;
};

class Connection;

// While it lives, the writes held back on a connection (Connection::executeDeferred)
// carry `naming`: should one of them fail later, on another call, `naming` raises
// the error the caller is to see for the backend's (a batch of requests names the
// entry that wrote it). Scopes nest; the one before comes back at the end.
class DeferredWriteNaming {
public:
    // Raises; when it returns, the backend's error is raised as it is.
    using Naming = std::function<void(const EDbError&)>;
    DeferredWriteNaming(Connection& connection, Naming naming);
    ~DeferredWriteNaming();
    DeferredWriteNaming(const DeferredWriteNaming&) = delete;
    DeferredWriteNaming& operator=(const DeferredWriteNaming&) = delete;

private:
    Connection& m_connection;
    std::shared_ptr<const Naming> m_before;
};

class Connection {
public:
    virtual ~Connection() = default;

    // Opens a connection; raises EDbError (ConnectionLost when the server or file
    // cannot be reached).
    static std::unique_ptr<Connection> open(const ConnectionSettings& settings);

    virtual Backend backend() const = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    virtual std::unique_ptr<Statement> prepare(const QString& sql, const StatementOptions& options = {}) = 0;
    // One-shot forms of prepare + query / execute.
    virtual std::unique_ptr<Cursor> query(const QString& sql, std::span<const Variant> params = {},
                                          const StatementOptions& options = {});
    virtual int64_t execute(const QString& sql, std::span<const Variant> params = {});
    // Several statements separated by ";", without parameters (DDL scripts).
    virtual void executeScript(const QString& sql) = 0;
    // One write whose count of changed rows the caller does not need. Inside a
    // transaction a backend may hold it back and send it ahead of whatever the
    // connection sends next (a statement, a batch, the commit), in the same
    // exchange: it still runs before all of that, and a read after it sees it.
    // When it fails, that later call raises its error (told through the naming
    // in force when the write was held back, if any) and the transaction is
    // rollback-only, as after any failure. The commit sends what is held back
    // with it; a rollback, or a closed or lost connection, drops it, so nothing
    // reaches the next transaction. Outside a transaction, and on backends
    // that gain nothing, it runs at once.
    virtual void executeDeferred(const QString& sql, std::span<const Variant> params = {}) { execute(sql, params); }
    // Sends the writes held back now, in an exchange of their own; raises as
    // their next exchange would have.
    virtual void flushDeferred() {}
    // Runs the items in order and hands each one's count of changed rows to
    // `counted`, in order. A failing item raises its error once the items before
    // it were counted. A backend may send the whole batch in one exchange, so
    // when `counted` throws, later items may have run already: run a batch
    // inside a transaction that the throw rolls back.
    virtual void executeBatch(std::span<const BatchItem> items, const std::function<void(size_t, int64_t)>& counted);
    // SQLite: the open transaction may hold the write lock past writeHoldMs, for
    // maintenance that must rewrite a whole company in one piece (a stock
    // costing, a stock rebuild); the limit is back with the next transaction.
    // Nothing outside a transaction and on other backends.
    virtual void liftWriteHoldForTransaction() {}

    // Nested transactions: only the outermost begin, commit and rollback reach the
    // backend. A rollback at an inner level, or a failed statement inside a
    // transaction, marks the whole transaction rollback-only: the outermost commit
    // then rolls back and raises EDbError, so a failure is never reported as success.
    // The flush applies to the outermost transaction only (see CommitFlush);
    // backends that flush on their own terms ignore it.
    void beginTransaction(CommitFlush flush = CommitFlush::Own);
    void commit();
    void rollback();
    // Runs the last statement of a transaction and commits it; the statement's
    // count. At the outermost level the backend may send both in one exchange;
    // a failure of either rolls the whole transaction back and raises.
    int64_t executeAndCommit(const QString& sql, std::span<const Variant> params = {});
    int transactionLevel() const { return m_level; }
    bool inTransaction() const { return m_level > 0; }
    bool isRollbackOnly() const { return m_rollbackOnly; }

    // The schema consulted for result column names, types and sizes (may be null).
    void setCatalogue(std::shared_ptr<const ColumnCatalogue> catalogue) { m_catalogue = std::move(catalogue); }
    const ColumnCatalogue* catalogue() const { return m_catalogue.get(); }

protected:
    virtual void backendBegin(CommitFlush flush) = 0;
    virtual void backendCommit() = 0;
    virtual void backendRollback() = 0;
    virtual int64_t backendExecuteAndCommit(const QString& sql, std::span<const Variant> params)
    {
        const int64_t n = execute(sql, params);
        backendCommit();
        return n;
    }
    // Drivers report every error through this, so that a failure inside a
    // transaction marks it rollback-only before it reaches the caller. A held
    // back write's error is told through the naming it was held back under.
    [[noreturn]] void fail(EDbError error, const DeferredWriteNaming::Naming* naming = nullptr);
    // The naming in force for writes held back now (may be null).
    std::shared_ptr<const DeferredWriteNaming::Naming> deferredWriteNaming() const { return m_deferredNaming; }
    // Raises, before anything runs, when an item's values do not fit its statement.
    void checkBatchCounts(std::span<const BatchItem> items);
    // After a lost connection the counter restarts from zero.
    void resetTransactionState() { m_level = 0; m_rollbackOnly = false; }

private:
    friend class DeferredWriteNaming;
    int m_level = 0;
    bool m_rollbackOnly = false;
    std::shared_ptr<const ColumnCatalogue> m_catalogue;
    std::shared_ptr<const DeferredWriteNaming::Naming> m_deferredNaming;
};

// RAII transaction: commits only when commit() is called, otherwise rolls back.
class Transaction {
public:
    explicit Transaction(Connection& connection, CommitFlush flush = CommitFlush::Own) : m_connection(connection)
    {
        m_connection.beginTransaction(flush);
    }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    // Runs a last statement and commits with it (Connection::executeAndCommit).
    int64_t commitAfter(const QString& sql, std::span<const Variant> params = {});

private:
    Connection& m_connection;
    bool m_done = false;
};

} // namespace orvia::db
