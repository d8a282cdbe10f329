#include "platform/db/drivers/SqliteConnection.h"
#include "platform/db/drivers/DriverSupport.h"
#include "platform/db/drivers/PinyinOrder.h"
#include "platform/db/drivers/SqliteFunctions.h"
#include "platform/db/drivers/SqliteWriteGate.h"

#include <sqlite3.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace orvia::db {

// Shared by the connection and its statements, so that a statement outliving its
// connection finds the database closed instead of a dangling pointer.
struct SqliteHandle {
    sqlite3* db = nullptr;
    SqliteConnection* owner = nullptr;
    QString file;
    // The statement time limit: each run of a statement starts its clock; the
    // progress handler interrupts it past the deadline.
    std::chrono::milliseconds statementTimeout{0};
    std::optional<std::chrono::steady_clock::time_point> deadline;
    void startClock()
    {
        if (statementTimeout.count() > 0) deadline = std::chrono::steady_clock::now() + statementTimeout;
        else deadline.reset();
        heldTooLong = false;
    }

    // This process's writers of the file take turns through the gate; a connection
    // holds its turn from its first write until it is back in autocommit.
    std::shared_ptr<SqliteWriteGate> gate;
    std::chrono::milliseconds busyTimeout{0};
    bool holdsTurn = false;
    // How long a turn may last while the statements of its transaction run, and
    // whether the last interruption was for that.
    std::chrono::milliseconds writeHold{0};
    std::chrono::steady_clock::time_point turnSince;
    bool heldTooLong = false;
    // The turn's transaction may outlast writeHold (liftWriteHoldForTransaction).
    bool holdLifted = false;
    bool takeTurn()
    {
        if (!gate || holdsTurn || !db || !sqlite3_get_autocommit(db)) return true;
        if (!gate->acquire(busyTimeout)) return false;
        holdsTurn = true;
        turnSince = std::chrono::steady_clock::now();
        return true;
    }
    // Called by SQLite every thousand steps of a statement: true stops it.
    bool pastALimit()
    {
        const auto now = std::chrono::steady_clock::now();
        if (deadline && now > *deadline) return true;
        if (holdsTurn && !holdLifted && writeHold.count() > 0 && now - turnSince > writeHold) {
            heldTooLong = true;
            return true;
        }
        return false;
    }
    void settleTurn()
    {
        if (holdsTurn && (!db || sqlite3_get_autocommit(db))) {
            holdsTurn = false;
            holdLifted = false;
            gate->release();
        }
    }
};

// Gives a writer's turn back once its connection is in autocommit again, also when
// the statement failed.
struct TurnSettler {
    SqliteHandle& h;
    ~TurnSettler() { h.settleTurn(); }
};

namespace {

[[noreturn]] void lost(const QString& file)
{
    throw EDbError(DbErrorKind::ConnectionLost, QStringLiteral("数据库连接已关闭：%1").arg(file),
                   QString::number(SQLITE_MISUSE));
}

// Texts compare as on the server: without regard to case (ASCII letters, as SQLite's
// own NOCASE) and without trailing blanks ('b1 ' equals 'B1'). It takes the place of
// NOCASE, so every NOCASE column, its indexes and every "COLLATE NOCASE" of the
// translated SQL compare this way and the indexes stay usable: their order differs
// from the built-in one only where a text ending in blanks meets the same text followed
// by a control character.
int compareAsTheServer(void*, int lengthA, const void* textA, int lengthB, const void* textB)
{
    return compareWithoutCase(static_cast<const char*>(textA), lengthA, static_cast<const char*>(textB), lengthB);
}

} // namespace

// One compiled statement and the cursor generation using it: a new run of the
// statement ends the cursor of the previous run.
struct SqliteStmt {
    std::shared_ptr<SqliteHandle> handle;
    sqlite3_stmt* stmt = nullptr;
    int generation = 0;
    // The columns as the schema describes them (names, base columns, keys,
    // declared types), the same for every run until SQLite compiles the
    // statement again, as it does after a change of the schema.
    std::vector<ColumnInfo> declared;
    int declaredAt = -1; // the statement's count of new compilations then
    ~SqliteStmt() { sqlite3_finalize(stmt); }

    const std::vector<ColumnInfo>& declaredColumns()
    {
        const int compiled = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (compiled == declaredAt) return declared;
        const int n = sqlite3_column_count(stmt);
        declared.assign(size_t(n), ColumnInfo());
        for (int i = 0; i < n; ++i) {
            ColumnInfo& c = declared[size_t(i)];
            c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            if (const char* t = sqlite3_column_table_name(stmt, i)) c.baseTable = QString::fromUtf8(t);
            if (const char* o = sqlite3_column_origin_name(stmt, i)) c.baseColumn = QString::fromUtf8(o);
            if (!c.baseColumn.isEmpty()) {
                int pk = 0;
                const QByteArray table = c.baseTable.toUtf8(), column = c.baseColumn.toUtf8();
                if (sqlite3_table_column_metadata(sqlite3_db_handle(stmt), sqlite3_column_database_name(stmt, i),
                                                  table.constData(), column.constData(), nullptr, nullptr, nullptr, &pk,
                                                  nullptr) == SQLITE_OK)
                    c.key = pk != 0;
            }
            const char* decl = sqlite3_column_decltype(stmt, i);
            c.type = decl ? fieldTypeOfDeclaration(QString::fromUtf8(decl), &c.size) : ftUnknown;
        }
        declaredAt = compiled;
        return declared;
    }

    [[noreturn]] void raise(int code)
    {
        if (!handle->db || !handle->owner) lost(handle->file);
        handle->owner->raise(code, false);
    }
};

namespace {


class SqliteCursor final : public Cursor {
public:
    SqliteCursor(std::shared_ptr<SqliteStmt> s, int rc, const StatementOptions& options)
        : m_s(std::move(s)), m_generation(m_s->generation)
    {
        m_pending = rc == SQLITE_ROW;
        sqlite3_stmt* st = m_s->stmt;
        m_columns = m_s->declaredColumns();
        const int n = int(m_columns.size());
        for (int i = 0; i < n; ++i) {
            ColumnInfo& c = m_columns[i];
            if (c.baseColumn.isEmpty())
                if (const TFieldType given = options.givenType(i, n); given != ftUnknown) c.type = given;
            if (c.type == ftUnknown) {
                // A computed column has no declaration: the first row's value tells.
                switch (m_pending ? sqlite3_column_type(st, i) : SQLITE_NULL) {
                case SQLITE_INTEGER: c.type = ftLargeint; break;
                case SQLITE_FLOAT: c.type = ftFloat; break;
                case SQLITE_BLOB: c.type = ftBlob; break;
                default: c.type = ftString; break;
                }
            }
        }
    }
    ~SqliteCursor() override
    {
        if (m_s->generation == m_generation) sqlite3_reset(m_s->stmt);
    }

    int columnCount() const override { return int(m_columns.size()); }
    const ColumnInfo& column(int index) const override { return m_columns.at(index); }

    bool next() override
    {
        m_typedColumn = -1;
        if (m_pending) { m_pending = false; m_onRow = true; return true; }
        if (!m_onRow) return false;
        if (m_s->generation != m_generation)
            throw EDbError(DbErrorKind::Other, QStringLiteral("语句已重新执行，原来的结果不能再读"));
        int rc = sqlite3_step(m_s->stmt);
        if (rc == SQLITE_ROW) return true;
        m_onRow = false;
        if (rc != SQLITE_DONE) {
            int ext = sqlite3_extended_errcode(m_s->handle->db);
            sqlite3_reset(m_s->stmt);
            m_s->raise(ext);
        }
        return false;
    }

    // The value isNull() looked at is kept, with its storage class, for the getter
    // that usually follows it on the same value: a value is found and its type
    // looked at once, and the getters read the value object directly (the
    // connection is opened without a mutex and used by one thread at a time, so
    // the value is as safe to read as the statement).
    bool isNull(int i) const override { return typeOf(i) == SQLITE_NULL; }
    int64_t getInt64(int i) const override { return sqlite3_value_int64(valueOf(i)); }
    double getDouble(int i) const override { return sqlite3_value_double(valueOf(i)); }
    QString getString(int i) const override
    {
        sqlite3_value* v = valueOf(i);
        auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
    }
    std::optional<QByteArrayView> getUtf8(int i) const override
    {
        sqlite3_value* v = valueOf(i);
        auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QByteArrayView(p, p ? sqlite3_value_bytes(v) : 0);
    }
    QByteArray getBytes(int i) const override
    {
        sqlite3_value* v = valueOf(i);
        auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        return p ? QByteArray(p, sqlite3_value_bytes(v)) : QByteArray();
    }
    Currency getCurrency(int i) const override
    {
        switch (typeOf(i)) {
        case SQLITE_INTEGER: return Currency::fromInt(sqlite3_value_int64(m_value));
        case SQLITE_FLOAT: {
            // Money is stored as the nearest double of a four-place decimal; scaling and
            // rounding gives that decimal back exactly wherever a double has the digits.
            double d = sqlite3_value_double(m_value);
            if (d > -9e14 && d < 9e14) return Currency::fromScaled(std::llround(d * double(Currency::Scale)));
            return Currency::fromDouble(d);
        }
        case SQLITE_NULL: return Currency();
        default: {
            auto c = Currency::parse(getString(i));
            if (!c) throw EConvertError(QStringLiteral("“%1”不是有效的金额").arg(getString(i)));
            return *c;
        }
        }
    }
    DateTime getDateTime(int i) const override
    {
        switch (typeOf(i)) {
        case SQLITE_INTEGER: case SQLITE_FLOAT: return DateTime(sqlite3_value_double(m_value));
        case SQLITE_NULL: return DateTime();
        default: {
            auto* p = reinterpret_cast<const char*>(sqlite3_value_text(m_value));
            DateTime out;
            if (!parseIsoDateTime(p, sqlite3_value_bytes(m_value), out))
                throw EConvertError(QStringLiteral("“%1”不是有效的日期").arg(getString(i)));
            return out;
        }
        }
    }
    void readRow(std::span<const ValueRead> reads, std::span<RowValue> out) const override
    {
        readRowThrough(*this, reads, out);
    }

private:
    // The value of column i on this row, and its storage class as stored (even
    // after sqlite3_value_text converted a number in place).
    sqlite3_value* valueOf(int i) const
    {
        if (i != m_typedColumn) {
            m_typedColumn = i;
            m_value = sqlite3_column_value(m_s->stmt, i);
            m_type = sqlite3_value_type(m_value);
        }
        return m_value;
    }
    int typeOf(int i) const
    {
        valueOf(i);
        return m_type;
    }

    std::shared_ptr<SqliteStmt> m_s;
    int m_generation;
    bool m_pending = false;
    bool m_onRow = false;
    mutable int m_typedColumn = -1;
    mutable sqlite3_value* m_value = nullptr;
    mutable int m_type = SQLITE_NULL;
    std::vector<ColumnInfo> m_columns;
};

class SqliteStatement final : public Statement {
public:
    SqliteStatement(std::shared_ptr<SqliteStmt> s, StatementOptions options) : m_s(std::move(s)), m_options(std::move(options)) {}

    int parameterCount() const override { return sqlite3_bind_parameter_count(m_s->stmt); }

    std::unique_ptr<Cursor> query(std::span<const Variant> params) override
    {
        int rc = run(params);
        return std::make_unique<SqliteCursor>(m_s, rc, m_options);
    }

    int64_t execute(std::span<const Variant> params) override
    {
        if (!m_s->handle->db) lost(m_s->handle->file);
        SqliteHandle& h = *m_s->handle;
        if (!sqlite3_stmt_readonly(m_s->stmt) && !h.takeTurn()) h.owner->raiseLockWaitExpired();
        const TurnSettler settle{h};
        int rc = run(params);
        while (rc == SQLITE_ROW) rc = step();
        sqlite3_reset(m_s->stmt);
        return sqlite3_changes64(h.db);
    }

private:
    int step()
    {
        int rc = sqlite3_step(m_s->stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            int ext = sqlite3_extended_errcode(m_s->handle->db);
            sqlite3_reset(m_s->stmt);
            m_s->raise(ext);
        }
        return rc;
    }

    int run(std::span<const Variant> params)
    {
        if (!m_s->handle->db) lost(m_s->handle->file);
        sqlite3_stmt* st = m_s->stmt;
        ++m_s->generation;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        const int count = sqlite3_bind_parameter_count(st);
        if (int(params.size()) != count)
            throw EDbError(DbErrorKind::Other,
                           QStringLiteral("参数个数不符：语句需要%1个，给出%2个").arg(count).arg(params.size()));
        for (int i = 0; i < count; ++i) bind(i + 1, params[i]);
        m_s->handle->startClock();
        return step();
    }

    void bind(int at, const Variant& v)
    {
        sqlite3_stmt* st = m_s->stmt;
        int rc = SQLITE_OK;
        switch (v.type()) {
        case VarType::Unassigned: case VarType::Null: rc = sqlite3_bind_null(st, at); break;
        case VarType::SmallInt: case VarType::Integer: case VarType::Int64:
            rc = sqlite3_bind_int64(st, at, v.toInt64()); break;
        case VarType::Boolean: rc = sqlite3_bind_int(st, at, v.toBool() ? 1 : 0); break; // bit flags are 0 and 1
        case VarType::Double: rc = sqlite3_bind_double(st, at, v.toDouble()); break;
        case VarType::Currency: {
            Currency c = v.toCurrency();
            rc = c.scaled() % Currency::Scale == 0 ? sqlite3_bind_int64(st, at, c.scaled() / Currency::Scale)
                                                   : sqlite3_bind_double(st, at, c.toDouble());
            break;
        }
        case VarType::DateTime: {
            QByteArray t = isoDateTimeText(v.toDateTime()).toUtf8();
            rc = sqlite3_bind_text(st, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case VarType::String: {
            QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case VarType::Bytes: {
            QByteArray b = v.toBytes();
            rc = sqlite3_bind_blob(st, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) m_s->raise(rc);
    }

    std::shared_ptr<SqliteStmt> m_s;
    StatementOptions m_options;
};

} // namespace

SqliteConnection::SqliteConnection(const ConnectionSettings& settings) : m_handle(std::make_shared<SqliteHandle>())
{
    m_handle->owner = this;
    m_handle->file = settings.file;
    m_handle->gate = SqliteWriteGate::forFile(settings.file);
    m_handle->busyTimeout = std::chrono::seconds(std::max(0, settings.busyTimeoutSeconds));
    m_handle->writeHold = std::chrono::milliseconds(std::max(0, settings.writeHoldMs));
    int flags = settings.readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX
                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (settings.create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray path = QFile::encodeName(settings.file);
    int rc = sqlite3_open_v2(path.constData(), &m_handle->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString text = m_handle->db ? QString::fromUtf8(sqlite3_errmsg(m_handle->db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(m_handle->db);
        m_handle->db = nullptr;
        throw EDbError(DbErrorKind::ConnectionLost, QStringLiteral("无法打开数据库文件%1：%2").arg(settings.file, text),
                       QString::number(rc));
    }
    sqlite3_extended_result_codes(m_handle->db, 1);
    sqlite3_create_collation_v2(m_handle->db, "NOCASE", SQLITE_UTF8, nullptr, &compareAsTheServer, nullptr);
    registerSqliteFunctions(m_handle->db);
    sqlite3_busy_timeout(m_handle->db, settings.busyTimeoutSeconds * 1000);
    m_handle->statementTimeout = std::chrono::milliseconds(std::max(0, settings.statementTimeoutMs));
    if (settings.maxValueBytes > 0)
        sqlite3_limit(m_handle->db, SQLITE_LIMIT_LENGTH, int(std::min<int64_t>(settings.maxValueBytes, 0x7fffffff)));
    sqlite3_progress_handler(
        m_handle->db, 1000, [](void* h) -> int { return static_cast<SqliteHandle*>(h)->pastALimit() ? 1 : 0; },
        m_handle.get());
    if (settings.readOnly) return;
    try {
        // FULL: with NORMAL a commit that was answered can still be lost when the
        // power fails before the next checkpoint; a saved bill must stay saved.
        // Not through the write gate: opening a connection must not wait for another's transaction.
        runScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"));
    } catch (...) {
        close();
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    close();
    m_handle->owner = nullptr;
}

bool SqliteConnection::isOpen() const { return m_handle->db != nullptr; }

void SqliteConnection::close()
{
    if (!m_handle->db) return;
    m_compiled.clear();
    m_schemaVersion.reset();
    // close_v2 waits for statements still held elsewhere before it lets go of the file.
    sqlite3_close_v2(m_handle->db);
    m_handle->db = nullptr;
    m_handle->settleTurn();
    resetTransactionState();
}

sqlite3* SqliteConnection::nativeHandle() const { return m_handle->db; }

void SqliteConnection::raiseLockWaitExpired()
{
    fail(EDbError(classifySqliteCode(SQLITE_BUSY, false),
                  QStringLiteral("database is locked (waited %1 s for the other writers of the file)")
                      .arg(m_handle->busyTimeout.count() / 1000),
                  QString::number(SQLITE_BUSY)));
}

void SqliteConnection::raise(int code, bool duringPrepare)
{
    if ((code & 0xff) == SQLITE_INTERRUPT && m_handle->heldTooLong)
        fail(EDbError(DbErrorKind::Cancelled,
                      QStringLiteral("the write lock of the file was held past the limit of %1 ms").arg(m_handle->writeHold.count()),
                      writeHeldTooLongCode()));
    if ((code & 0xff) == SQLITE_TOOBIG)
        fail(EDbError(DbErrorKind::Other, QString::fromUtf8(sqlite3_errmsg(m_handle->db)), valueTooLargeCode()));
    QString text = QString::fromUtf8(sqlite3_errmsg(m_handle->db));
    fail(EDbError(classifySqliteCode(code, duringPrepare), text, QString::number(code), sqliteConstraintTable(text)));
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString& sql, const StatementOptions& options)
{
    if (!m_handle->db) lost(m_handle->file);
    return std::make_unique<SqliteStatement>(compiled(sql), options);
}

std::shared_ptr<SqliteStmt> SqliteConnection::compile(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    auto s = std::make_shared<SqliteStmt>();
    s->handle = m_handle;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(m_handle->db, text.constData(), int(text.size()), &s->stmt, &tail);
    if (rc != SQLITE_OK) raise(sqlite3_extended_errcode(m_handle->db), true);
    if (!s->stmt) fail(EDbError(DbErrorKind::Syntax, QStringLiteral("语句为空")));
    for (; tail && *tail; ++tail) {
        if (!QChar::isSpace(uchar(*tail)) && *tail != ';')
            fail(EDbError(DbErrorKind::Syntax, QStringLiteral("一次只能准备一条语句：%1").arg(sql)));
    }
    return s;
}

std::shared_ptr<SqliteStmt> SqliteConnection::compiled(const QString& sql)
{
    // Kept statements were compiled against the schema of then; after a change
    // they are compiled again, so that a text that no longer compiles fails here.
    // Reading the schema's version is a read transaction of its own, costing
    // about as much as a small query: it is read again only once the file has
    // changed since it was last read (by this connection, or by another one as
    // the last transaction of this one found it). A change this connection has
    // not seen yet is met by SQLite itself, which compiles a kept statement
    // again when it runs.
    unsigned dataVersion = 0;
    const bool known = sqlite3_file_control(m_handle->db, "main", SQLITE_FCNTL_DATA_VERSION, &dataVersion) == SQLITE_OK;
    if (!known || dataVersion != m_keptDataVersion || m_keptSchemaVersion < 0) {
        const int version = schemaVersion();
        if (version != m_keptSchemaVersion) {
            m_compiled.clear();
            m_keptSchemaVersion = version;
        }
        // The version read may itself have begun the transaction that found the change.
        if (known) sqlite3_file_control(m_handle->db, "main", SQLITE_FCNTL_DATA_VERSION, &m_keptDataVersion);
    }
    // A kept statement is handed out again only when no statement or cursor uses it.
    const auto kept = m_compiled.find(sql);
    if (kept != m_compiled.end() && kept->second.use_count() == 1) return kept->second;

    auto s = compile(sql);
    if (kept == m_compiled.end()) {
        if (m_compiled.size() >= MaxKeptStatements)
            std::erase_if(m_compiled, [](const auto& entry) { return entry.second.use_count() == 1; });
        m_compiled.emplace(sql, s);
    }
    return s;
}

int SqliteConnection::schemaVersion()
{
    if (!m_schemaVersion)
        m_schemaVersion = compile(QStringLiteral("PRAGMA schema_version"));
    sqlite3_stmt* st = m_schemaVersion->stmt;
    m_handle->deadline.reset();
    const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_reset(st);
    return version;
}

void SqliteConnection::executeScript(const QString& sql)
{
    if (!m_handle->db) lost(m_handle->file);
    // Scripts are DDL and transaction control: taken as writes.
    if (!m_handle->takeTurn()) raiseLockWaitExpired();
    const TurnSettler settle{*m_handle};
    runScript(sql);
}

void SqliteConnection::runScript(const QString& sql)
{
    if (!m_handle->db) lost(m_handle->file);
    char* error = nullptr;
    m_handle->startClock();
    int rc = sqlite3_exec(m_handle->db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        sqlite3_free(error);
        // Nearly every error of a script is found while compiling one of its statements.
        raise(sqlite3_extended_errcode(m_handle->db), true);
    }
}

// SQLite will not change its safety level inside a transaction: it is lowered
// right before one begun WithLaterCommit and raised again as soon as it ends.
void SqliteConnection::backendBegin(CommitFlush flush)
{
    if (flush == CommitFlush::WithLaterCommit) {
        runScript(QStringLiteral("PRAGMA synchronous=NORMAL"));
        m_unflushed = true;
    }
    try {
        executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        restoreFlush();
        throw;
    }
}

void SqliteConnection::liftWriteHoldForTransaction()
{
    if (m_handle->holdsTurn) m_handle->holdLifted = true;
}

void SqliteConnection::backendCommit()
{
    executeScript(QStringLiteral("COMMIT"));
    restoreFlush();
}

void SqliteConnection::backendRollback()
{
    // A failed statement may already have ended the transaction on its own.
    if (m_handle->db && !sqlite3_get_autocommit(m_handle->db)) executeScript(QStringLiteral("ROLLBACK"));
    restoreFlush();
}

void SqliteConnection::restoreFlush()
{
    if (!m_unflushed || !m_handle->db || !sqlite3_get_autocommit(m_handle->db)) return;
    try {
        runScript(QStringLiteral("PRAGMA synchronous=FULL"));
        m_unflushed = false;
    } catch (...) {
        // Never go on with commits that are not flushed: the connection closes,
        // and its next use reports it lost (a new one flushes every commit).
        close();
        m_unflushed = false;
    }
}

} // namespace orvia::db
