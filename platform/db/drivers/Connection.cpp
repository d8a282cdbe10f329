/*
 * Opens the backend chosen in the settings and supplies what the backends share: one-shot
 * statements, the nested transaction counter, error reporting and typed reads from a cursor. The
 * level and the rollback-only mark are the state everything turns on: begin, commit, rollback and
 * fail() change them, and only the outermost level reaches the backend hooks. Transaction ties a
 * level to a scope, so leaving the scope without a commit gives that level back through
 * rollback().
 */
#include "platform/db/drivers/Driver.h"
#include "platform/db/drivers/DriverSupport.h"
#include "platform/db/drivers/PgConnection.h"
#include "platform/db/drivers/SqliteConnection.h"

namespace orvia::db {

QString backendName(Backend backend)
{
    return backend == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

std::unique_ptr<Connection> Connection::open(const ConnectionSettings& settings)
{
    if (settings.backend == Backend::SQLite)
        return std::make_unique<SqliteConnection>(settings);
    return std::make_unique<PgConnection>(settings);
}

std::unique_ptr<Cursor> Connection::query(const QString& sql, std::span<const Variant> params,
                                          const StatementOptions& options)
{
    // The prepared statement is a temporary that dies with this line, which works because a cursor
    // may outlive its statement.
    return prepare(sql, options)->query(params);
}

int64_t Connection::execute(const QString& sql, std::span<const Variant> params)
{
    return prepare(sql)->execute(params);
}

void Connection::checkBatchCounts(std::span<const BatchItem> items)
{
    // Goes through fail(), so a wrong count inside a transaction marks it rollback-only although
    // no item has run.
    for (const BatchItem& item : items)
        if (int(item.params.size()) != item.statement->parameterCount())
            fail(EDbError(DbErrorKind::Other, QStringLiteral("参数个数不符：语句需要%1个，给出%2个")
                                                  .arg(item.statement->parameterCount()).arg(item.params.size())));
}

void Connection::executeBatch(std::span<const BatchItem> items, const std::function<void(size_t, int64_t)>& counted)
{
    checkBatchCounts(items);
    for (size_t i = 0; i < items.size(); ++i) counted(i, items[i].statement->execute(items[i].params));
}

void Connection::beginTransaction(CommitFlush flush)
{
    if (m_level == 0) {
        // Called before the level rises: if the backend refuses to begin, the level stays 0 and no
        // rollback is owed.
        backendBegin(flush);
        m_rollbackOnly = false;
    }
    ++m_level;
}

void Connection::commit()
{
    if (m_level <= 0)
        throw EDbError(DbErrorKind::Other, QStringLiteral("没有可提交的事务"));
    // The level drops before anything can fail, so it is spent even when this call raises.
    if (--m_level > 0)
        return;
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        backendRollback();
        throw EDbError(DbErrorKind::Other, QStringLiteral("事务中发生过错误或内层回滚，整个事务已回滚"));
    }
    try {
        backendCommit();
    } catch (...) {
        // A commit refused (a lock, a deferred constraint) must not leave the
        // backend's transaction open behind a counter that says none is.
        try { backendRollback(); } catch (...) {}
        throw;
    }
}

int64_t Connection::executeAndCommit(const QString& sql, std::span<const Variant> params)
{
    // The combined form fits only a sound outermost transaction. At level 2 the statement runs and
    // commit() merely lowers the level to 1; a rollback-only transaction is rolled back by
    // commit(), which raises.
    if (m_level != 1 || m_rollbackOnly) {
        const int64_t n = execute(sql, params);
        commit();
        return n;
    }
    try {
        const int64_t n = backendExecuteAndCommit(sql, params);
        m_level = 0;
        return n;
    } catch (...) {
        // Whichever failed, nothing of the transaction stays.
        const bool open = m_level > 0;
        m_level = 0;
        m_rollbackOnly = false;
        // When fail() met a lost connection it already set the level to 0, so `open` is false and
        // no rollback is sent. An error from the rollback is swallowed so that the caller sees the
        // first one.
        if (open) try { backendRollback(); } catch (...) {}
        throw;
    }
}

void Connection::rollback()
{
    // Without a transaction this does nothing, so a Transaction unwinding after a lost connection
    // reset the level is harmless.
    if (m_level <= 0)
        return;
    if (--m_level > 0) {
        // From level 2 this leaves level 1 with the mark set; the outer commit() then rolls back
        // and raises.
        m_rollbackOnly = true;
        return;
    }
    m_rollbackOnly = false;
    backendRollback();
}

void Connection::fail(EDbError error, const DeferredWriteNaming::Naming* naming)
{
    if (error.kind() == DbErrorKind::ConnectionLost)
        resetTransactionState();
    else if (m_level > 0)
        m_rollbackOnly = true;
    // Runs after the state is updated, since the naming usually leaves by raising its own error.
    if (naming && *naming) (*naming)(error);
    throw error;
}

DeferredWriteNaming::DeferredWriteNaming(Connection& connection, Naming naming)
    : m_connection(connection), m_before(connection.m_deferredNaming)
{
    m_connection.m_deferredNaming = std::make_shared<const Naming>(std::move(naming));
}

// Puts back the naming found at construction, so nested scopes must end in reverse order.
DeferredWriteNaming::~DeferredWriteNaming() { m_connection.m_deferredNaming = std::move(m_before); }

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_connection.rollback();
        } catch (...) {
            // A rollback that fails while unwinding must not end the program; the
            // backend drops the transaction with the connection in any case.
        }
    }
}

void Transaction::commit()
{
    // Set before the call because a commit that raises has already given up its level; a rollback
    // from the destructor would then take one from an enclosing transaction.
    m_done = true;
    m_connection.commit();
}

int64_t Transaction::commitAfter(const QString& sql, std::span<const Variant> params)
{
    m_done = true;
    return m_connection.executeAndCommit(sql, params);
}

int Cursor::indexOf(const QString& name) const
{
    // With duplicate names the leftmost column wins.
    for (int i = 0, n = columnCount(); i < n; ++i)
        if (column(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Cursor::readRow(std::span<const ValueRead> reads, std::span<RowValue> out) const { readRowThrough(*this, reads, out); }

Variant Cursor::value(int index) const
{
    if (isNull(index))
        return Variant::null();
    switch (column(index).type) {
    case ftSmallint: return Variant(int16_t(getInt64(index)));
    case ftInteger: case ftWord: case ftAutoInc: {
        int64_t v = getInt64(index);
        // A value beyond 32 bits, such as 3000000000, is kept as a 64-bit integer instead of being
        // cut.
        if (v >= INT32_MIN && v <= INT32_MAX) return Variant(int(v));
        return Variant(v);
    }
    case ftLargeint: return Variant(getInt64(index));
    case ftBoolean: return Variant(getInt64(index) != 0);
    case ftFloat: return Variant(getDouble(index));
    case ftCurrency: case ftBCD: return Variant(getCurrency(index));
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: return Variant(getDateTime(index));
    case ftFMTBcd: {
        // Exact when it fits the currency scale (sums of money), a double otherwise.
        QString text = getString(index);
        qsizetype dot = text.indexOf(QLatin1Char('.'));
        // "12.3456" has 7 - 2 - 1 = 4 decimals and is tried as Currency; "1.23456" has 5 and
        // becomes a double, as does text that Currency::parse rejects.
        if (dot < 0 || text.size() - dot - 1 <= 4)
            if (auto c = Currency::parse(text))
                return Variant(*c);
        return Variant(getDouble(index));
    }
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftTypedBinary: return Variant(getBytes(index));
    default: return Variant(getString(index));
    }
}

} // namespace orvia::db
