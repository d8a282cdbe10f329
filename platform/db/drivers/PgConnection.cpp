#include "platform/db/drivers/PgConnection.h"
#include "platform/db/drivers/DriverSupport.h"
#include "platform/db/drivers/SqlNames.h"

#include <libpq-fe.h>

#include <QHash>
#include <QSet>
#include <atomic>
#include <functional>
#include <tuple>
#include <utility>
#include <charconv>
#include <cstring>

namespace orvia::db {

namespace {

// Type oids of the built-in types the drivers meet.
enum : Oid {
    BoolOid = 16, ByteaOid = 17, NameOid = 19, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, TextOid = 25,
    OidOid = 26, Float4Oid = 700, Float8Oid = 701, BpcharOid = 1042, VarcharOid = 1043, DateOid = 1082,
    TimeOid = 1083, TimestampOid = 1114, TimestamptzOid = 1184, NumericOid = 1700,
};

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Parameter values in libpq's form; every value goes as text with its type left to
// the server to infer, except bytes, which go binary.
struct PgParams {
    std::vector<QByteArray> storage;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;

    explicit PgParams(std::span<const Variant> params)
    {
        const size_t n = params.size();
        storage.resize(n);
        values.resize(n);
        lengths.resize(n);
        formats.resize(n);
        types.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const Variant& v = params[i];
            switch (v.type()) {
            case VarType::Unassigned: case VarType::Null: values[i] = nullptr; continue;
            case VarType::Boolean: storage[i] = v.toBool() ? "1" : "0"; break; // bit flags are 0 and 1
            case VarType::DateTime: storage[i] = isoDateTimeText(v.toDateTime()).toUtf8(); break;
            case VarType::Bytes: storage[i] = v.toBytes(); formats[i] = 1; types[i] = ByteaOid; break;
            default: storage[i] = v.toString().toUtf8(); break;
            }
            values[i] = storage[i].constData();
            lengths[i] = int(storage[i].size());
        }
    }
    int count() const { return int(values.size()); }
};

} // namespace

// A statement the server keeps prepared for the connection's life.
struct KeptStatement {
    QByteArray name;
    int params = 0;
};

// A write held back until the connection's next exchange (Connection::executeDeferred).
struct DeferredWrite {
    QString sql;
    QByteArray text;       // sent as a text when there is no name
    QByteArray name;       // a statement the server keeps, or is to keep
    bool prepares = false; // the name is prepared in the same exchange, ahead of the run
    PgParams params;
    std::shared_ptr<const DeferredWriteNaming::Naming> naming;
};

// The columns of a result as described for the caller, with what they were made from.
struct DescribedResult {
    std::vector<std::tuple<Oid, int, Oid, int>> shape;
    std::shared_ptr<const std::vector<ColumnInfo>> columns;
};

struct PgHandle {
    PGconn* conn = nullptr;
    PgConnection* owner = nullptr;
    Oid citextOid = 0;
    int nextStatement = 0;
    QStringList unusedStatements; // deallocated when the session can take commands again
    // (table oid, attribute number) -> (table name, column name) as the backend has them
    QHash<quint64, std::pair<QString, QString>> attributes;
    // Statements that return no rows, by text: the writes a save repeats batch
    // after batch are prepared once. Statements with rows are not kept, since
    // their result columns may change with the schema.
    QHash<QString, KeptStatement> kept;
    // Texts run once without being kept: the second time they are prepared,
    // in the same exchange as their run.
    QSet<QString> seenOnce;
    // Column descriptions of results, by text and the caller's options.
    QHash<QString, DescribedResult> described;
    // A transaction begun and not yet told to the server: its BEGIN goes in the
    // same exchange as its first statement.
    bool beginPending = false;
    // Writes held back inside the transaction: they go, after the BEGIN still
    // owed, in the same exchange as whatever the connection sends next.
    std::vector<DeferredWrite> deferred;
    // A result larger than this (as libpq holds it) is refused before it is read; 0: none.
    int64_t maxResultBytes = 0;
    // ...and a single value larger than this; 0: none. Set when a value was the cause.
    int64_t maxValueBytes = 0;
    bool valueRefused = false;
};

namespace {

constexpr qsizetype MaxKeptStatements = 256;
constexpr qsizetype MaxDescribed = 512;
// Items sent in one exchange of a batch; the server's answers to them wait in
// the socket until the exchange's end, so a batch is cut into pieces that fit.
constexpr size_t MaxPipelined = 1000;

std::atomic<uint64_t> g_roundTrips{0};

[[noreturn]] void raiseOn(PgHandle& h, EDbError error, const DeferredWriteNaming::Naming* naming = nullptr)
{
    // What a lost connection still owed is gone with its transaction.
    if (error.kind() == DbErrorKind::ConnectionLost) {
        h.deferred.clear();
        h.beginPending = false;
    }
    if (h.owner) h.owner->raise(std::move(error), naming);
    if (naming && *naming) (*naming)(error);
    throw error;
}

[[noreturn]] void raiseClosed(PgHandle& h)
{
    raiseOn(h, EDbError(DbErrorKind::ConnectionLost, QStringLiteral("数据库连接已关闭")));
}

void checkOpen(PgHandle& h)
{
    if (!h.conn || PQstatus(h.conn) != CONNECTION_OK) raiseClosed(h);
}

// Turns a failed result (or none at all) into the classified error.
[[noreturn]] void raiseResult(PgHandle& h, const PGresult* r, const DeferredWriteNaming::Naming* naming = nullptr)
{
    QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(h.conn)).trimmed();
    QString state = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    DbErrorKind kind = classifySqlState(state);
    if (PQstatus(h.conn) != CONNECTION_OK) kind = DbErrorKind::ConnectionLost;
    else if (state.isEmpty()) kind = DbErrorKind::Other;
    const char* table = r ? PQresultErrorField(r, PG_DIAG_TABLE_NAME) : nullptr;
    // libpq's own refusals carry no SQLSTATE; they are the backend's text all the same.
    if (state.isEmpty()) state = QStringLiteral("LIBPQ");
    raiseOn(h, EDbError(kind, text.isEmpty() ? QStringLiteral("数据库连接已断开") : text, state,
                        table ? QString::fromUtf8(table) : QString()),
            naming);
}

[[noreturn]] void raiseTooLarge(PgHandle& h, int64_t bytes)
{
    if (std::exchange(h.valueRefused, false))
        raiseOn(h, EDbError(DbErrorKind::Other,
                            QStringLiteral("value of %1 bytes is beyond the limit of %2 bytes").arg(bytes).arg(h.maxValueBytes),
                            valueTooLargeCode()));
    raiseOn(h, EDbError(DbErrorKind::Other,
                        QStringLiteral("result of %1 bytes is beyond the limit of %2 bytes").arg(bytes).arg(h.maxResultBytes),
                        resultTooLargeCode()));
}

Result succeeded(PgHandle& h, Result r)
{
    ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) raiseResult(h, r.get());
    if (st == PGRES_TUPLES_OK && h.maxResultBytes > 0 && int64_t(PQresultMemorySize(r.get())) > h.maxResultBytes)
        raiseTooLarge(h, int64_t(PQresultMemorySize(r.get())));
    // A result smaller than the value limit holds no value beyond it.
    if (st == PGRES_TUPLES_OK && h.maxValueBytes > 0 && int64_t(PQresultMemorySize(r.get())) > h.maxValueBytes)
        for (int row = 0, rows = PQntuples(r.get()); row < rows; ++row)
            for (int c = 0, n = PQnfields(r.get()); c < n; ++c)
                if (const int64_t length = PQgetlength(r.get(), row, c); length > h.maxValueBytes) {
                    h.valueRefused = true;
                    raiseTooLarge(h, length);
                }
    return r;
}

Result checked(PgHandle& h, PGresult* raw)
{
    g_roundTrips.fetch_add(1, std::memory_order_relaxed);
    return succeeded(h, Result(raw));
}

// Reads what is left of one queued query's results, up to the null that ends them.
void dropRest(PgHandle& h)
{
    while (PGresult* rest = PQgetResult(h.conn)) PQclear(rest);
}

// Stops the statement the server is running for the connection. PQcancel
// returns once the server has signalled it, so the signal cannot reach a
// later statement: one still running stops, an idle session ignores it.
void cancelRunning(PgHandle& h)
{
    PGcancel* cancel = PQgetCancel(h.conn);
    if (!cancel) return;
    char why[256];
    PQcancel(cancel, why, int(sizeof why));
    PQfreeCancel(cancel);
}

// The result of the query whose results come next. With a budget its rows are
// taken one at a time (libpq's single-row mode) into one result as they
// arrive, so that a result past the budget is refused while it streams: the
// server's statement is cancelled and what it still sends is read and dropped.
// Without a budget libpq gathers the rows itself. `refused` gets the size at
// which the result was refused, 0 when it was not; the result is then none.
Result readResult(PgHandle& h, bool streamed, int64_t& refused)
{
    refused = 0;
    streamed = streamed && h.maxResultBytes > 0 && PQsetSingleRowMode(h.conn) == 1;
    Result out;
    while (PGresult* raw = PQgetResult(h.conn)) {
        Result r(raw);
        if (refused) continue;
        if (!streamed || PQresultStatus(raw) != PGRES_SINGLE_TUPLE) {
            // The last one counts: a failure after some rows, or the end of the rows
            // (which describes the columns of a result without rows).
            if (!out || PQresultStatus(raw) != PGRES_TUPLES_OK || PQntuples(raw) > 0) out = std::move(r);
            continue;
        }
        if (!out) out.reset(PQcopyResult(raw, PG_COPYRES_ATTRS));
        // A row that would take the result past the budget is not copied at all.
        int64_t rowBytes = 0;
        for (int c = 0, n = PQnfields(raw); c < n; ++c) {
            const int64_t length = PQgetlength(raw, 0, c);
            rowBytes += length;
            if (h.maxValueBytes > 0 && length > h.maxValueBytes && !refused) {
                h.valueRefused = true;
                refused = length;
            }
        }
        if (!refused && int64_t(PQresultMemorySize(out.get())) + rowBytes > h.maxResultBytes)
            refused = int64_t(PQresultMemorySize(out.get())) + rowBytes;
        const int row = PQntuples(out.get());
        for (int c = 0, n = refused ? 0 : PQnfields(raw); c < n; ++c) {
            const bool null = PQgetisnull(raw, 0, c);
            if (!PQsetvalue(out.get(), row, c, null ? nullptr : PQgetvalue(raw, 0, c), null ? -1 : PQgetlength(raw, 0, c))) {
                refused = std::max<int64_t>(1, int64_t(PQresultMemorySize(out.get())));
                break;
            }
        }
        if (!refused && int64_t(PQresultMemorySize(out.get())) > h.maxResultBytes)
            refused = int64_t(PQresultMemorySize(out.get()));
        if (refused) {
            out.reset();
            cancelRunning(h);
        }
    }
    return out;
}

// Reads up to the sync's own result and leaves pipeline mode.
void endPipeline(PgHandle& h, bool lost)
{
    for (int guard = 0; !lost && guard < 4; ++guard) {
        Result r(PQgetResult(h.conn));
        if (!r) {
            if (PQstatus(h.conn) != CONNECTION_OK) break;
            continue;
        }
        if (PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
    }
    PQexitPipelineMode(h.conn);
}

bool owes(const PgHandle& h) { return h.beginPending || !h.deferred.empty(); }

// One result the owed part of an exchange gives back.
struct OwedResult {
    enum Kind { Begin, Prepare, Run } kind;
    size_t write = 0;
};

// Sends, in pipeline mode, the BEGIN still owed and the writes held back, in
// order; false when libpq refused one. `owed` gets the results to read.
bool sendOwed(PgHandle& h, std::span<const DeferredWrite> writes, bool begin, std::vector<OwedResult>& owed)
{
    if (begin) {
        if (PQsendQueryParams(h.conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) return false;
        owed.push_back({OwedResult::Begin});
    }
    for (size_t i = 0; i < writes.size(); ++i) {
        const DeferredWrite& w = writes[i];
        const PgParams& p = w.params;
        if (w.prepares) {
            if (PQsendPrepare(h.conn, w.name.constData(), w.text.constData(), 0, nullptr) != 1) return false;
            owed.push_back({OwedResult::Prepare, i});
        }
        const bool sent = w.name.isEmpty()
                              ? PQsendQueryParams(h.conn, w.text.constData(), p.count(), p.types.data(), p.values.data(),
                                                  p.lengths.data(), p.formats.data(), 0) == 1
                              : PQsendQueryPrepared(h.conn, w.name.constData(), p.count(), p.values.data(),
                                                    p.lengths.data(), p.formats.data(), 0) == 1;
        if (!sent) return false;
        owed.push_back({OwedResult::Run, i});
    }
    return true;
}

// The results of one exchange's statements, in the order they were sent.
struct Exchanged {
    std::vector<Result> results;
    bool whole = false; // every statement was sent and answered
};

constexpr size_t NoneStreamed = size_t(-1);

// One exchange in pipeline mode: what the connection owes goes first (the
// BEGIN of its transaction, the writes held back), then the `count`
// statements `send(i)` queues, up to the first libpq refuses. A failure of
// what was owed is the first failure of all: it raises, named as its write
// was, once the exchange is over. The rows of statement `streamed` are read
// as they arrive, within the connection's budget (readResult); a result past
// it raises once the exchange is over.
Exchanged pipelined(PgHandle& h, size_t count, const std::function<bool(size_t)>& send, size_t streamed = NoneStreamed)
{
    if (PQenterPipelineMode(h.conn) != 1) raiseResult(h, nullptr);
    const std::vector<DeferredWrite> writes = std::exchange(h.deferred, {});
    std::vector<OwedResult> owed;
    bool sending = sendOwed(h, writes, std::exchange(h.beginPending, false), owed);
    size_t sent = 0;
    while (sending && sent < count) {
        if (send(sent)) ++sent;
        else sending = false;
    }
    PQpipelineSync(h.conn);
    g_roundTrips.fetch_add(1, std::memory_order_relaxed);
    bool lost = false;
    Result owedFailure;
    const DeferredWriteNaming::Naming* naming = nullptr;
    for (const OwedResult& o : owed) {
        Result r(PQgetResult(h.conn));
        if (!r) {
            lost = true;
            break;
        }
        dropRest(h);
        const ExecStatusType st = PQresultStatus(r.get());
        const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
        if (ok && o.kind == OwedResult::Prepare) {
            const DeferredWrite& w = writes[o.write];
            h.kept.insert(w.sql, KeptStatement{w.name, w.params.count()});
            h.seenOnce.remove(w.sql);
        }
        if (!ok && st != PGRES_PIPELINE_ABORTED && !owedFailure) {
            owedFailure = std::move(r);
            if (o.kind != OwedResult::Begin) naming = writes[o.write].naming.get();
        }
    }
    Exchanged out;
    int64_t refused = 0;
    for (size_t i = 0; i < sent && !lost; ++i) {
        int64_t tooLarge = 0;
        Result r = readResult(h, i == streamed, tooLarge);
        refused = std::max(refused, tooLarge);
        if (!r && !tooLarge) {
            lost = true;
            break;
        }
        out.results.push_back(std::move(r));
    }
    endPipeline(h, lost);
    if (owedFailure) raiseResult(h, owedFailure.get(), naming);
    if (refused) raiseTooLarge(h, refused);
    out.whole = !lost && sending;
    return out;
}

// Runs one statement: `plain` alone, or, when the connection owes a BEGIN or
// writes held back, `queue` in one pipeline right after them. The rows of a
// statement run for them are read as they arrive, within the budget.
template <typename Queue, typename Plain>
Result exchange(PgHandle& h, bool rows, Queue&& queue, Plain&& plain)
{
    const bool streamed = rows && h.maxResultBytes > 0;
    if (owes(h)) {
        Exchanged run = pipelined(h, 1, [&](size_t) { return queue(); }, streamed ? 0 : NoneStreamed);
        return succeeded(h, run.results.empty() ? Result() : std::move(run.results.front()));
    }
    if (!streamed) return checked(h, plain());
    g_roundTrips.fetch_add(1, std::memory_order_relaxed);
    if (!queue()) raiseResult(h, nullptr);
    int64_t refused = 0;
    Result r = readResult(h, true, refused);
    if (refused) raiseTooLarge(h, refused);
    return succeeded(h, std::move(r));
}

void flushUnused(PgHandle& h)
{
    // Not ahead of writes held back: nothing goes before them.
    if (h.unusedStatements.isEmpty() || !h.deferred.empty() || !h.conn || PQstatus(h.conn) != CONNECTION_OK
        || PQtransactionStatus(h.conn) == PQTRANS_INERROR)
        return;
    QString sql;
    for (const QString& name : std::as_const(h.unusedStatements)) sql += QStringLiteral("DEALLOCATE %1;").arg(name);
    h.unusedStatements.clear();
    g_roundTrips.fetch_add(1, std::memory_order_relaxed);
    PQclear(PQexec(h.conn, sql.toUtf8().constData()));
}

int64_t parseInt(const char* p, int n)
{
    if (n == 1 && (*p == 't' || *p == 'f')) return *p == 't' ? 1 : 0;
    int64_t v = 0;
    auto r = std::from_chars(p, p + n, v);
    if (r.ec != std::errc()) {
        double d = 0;
        if (std::from_chars(p, p + n, d).ec == std::errc()) return int64_t(d);
        throw EConvertError(QStringLiteral("“%1”不是有效的整数").arg(QString::fromUtf8(p, n)));
    }
    return v;
}

// Decimal text to the currency scale, rounding half away from zero at the fourth place.
Currency parseCurrency(const char* p, int n)
{
    int i = 0;
    bool negative = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) negative = p[i++] == '-';
    int64_t units = 0;
    int fractionDigits = 0;
    int64_t fraction = 0;
    bool roundUp = false, seenDot = false, any = false;
    for (; i < n; ++i) {
        char c = p[i];
        if (c == '.' && !seenDot) { seenDot = true; continue; }
        if (c < '0' || c > '9') { any = false; break; }
        any = true;
        if (!seenDot) {
            if (units > (INT64_MAX / Currency::Scale) / 10) { any = false; break; }
            units = units * 10 + (c - '0');
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + (c - '0');
            ++fractionDigits;
        } else if (fractionDigits == 4) {
            roundUp = c >= '5';
            ++fractionDigits;
        }
    }
    if (!any) {
        auto c = Currency::parse(QString::fromUtf8(p, n));
        if (!c) throw EConvertError(QStringLiteral("“%1”不是有效的金额").arg(QString::fromUtf8(p, n)));
        return *c;
    }
    for (int d = std::min(fractionDigits, 4); d < 4; ++d) fraction *= 10;
    // A numeric column holds more than money does: what lies past its range is refused, not wrapped.
    __int128 scaled = __int128(units) * Currency::Scale + fraction + (roundUp ? 1 : 0);
    if (negative) scaled = -scaled;
    if (scaled > INT64_MAX || scaled < INT64_MIN)
        throw EConvertError(QStringLiteral("“%1”超出金额的范围").arg(QString::fromUtf8(p, n)));
    return Currency::fromScaled(int64_t(scaled));
}

class PgCursor final : public Cursor {
public:
    PgCursor(Result r, std::shared_ptr<const std::vector<ColumnInfo>> columns)
        : m_r(std::move(r)), m_columns(std::move(columns)), m_rows(PQntuples(m_r.get())) {}

    int columnCount() const override { return int(m_columns->size()); }
    const ColumnInfo& column(int index) const override { return m_columns->at(index); }
    bool next() override
    {
        if (m_row + 1 >= m_rows) { m_row = m_rows; return false; }
        ++m_row;
        return true;
    }
    bool isNull(int i) const override { return PQgetisnull(m_r.get(), m_row, i); }
    int64_t getInt64(int i) const override
    {
        return isNull(i) ? 0 : parseInt(PQgetvalue(m_r.get(), m_row, i), PQgetlength(m_r.get(), m_row, i));
    }
    double getDouble(int i) const override
    {
        if (isNull(i)) return 0;
        const char* p = PQgetvalue(m_r.get(), m_row, i);
        int n = PQgetlength(m_r.get(), m_row, i);
        double d = 0;
        if (std::from_chars(p, p + n, d).ec != std::errc()) {
            if (n == 1 && (*p == 't' || *p == 'f')) return *p == 't' ? 1 : 0;
            throw EConvertError(QStringLiteral("“%1”不是有效的数值").arg(QString::fromUtf8(p, n)));
        }
        return d;
    }
    QString getString(int i) const override
    {
        return QString::fromUtf8(PQgetvalue(m_r.get(), m_row, i), PQgetlength(m_r.get(), m_row, i));
    }
    std::optional<QByteArrayView> getUtf8(int i) const override
    {
        return QByteArrayView(PQgetvalue(m_r.get(), m_row, i), PQgetlength(m_r.get(), m_row, i));
    }
    QByteArray getBytes(int i) const override
    {
        const auto* p = reinterpret_cast<const unsigned char*>(PQgetvalue(m_r.get(), m_row, i));
        if (PQftype(m_r.get(), i) != ByteaOid) return QByteArray(reinterpret_cast<const char*>(p), PQgetlength(m_r.get(), m_row, i));
        size_t len = 0;
        unsigned char* raw = PQunescapeBytea(p, &len);
        QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(len));
        PQfreemem(raw);
        return out;
    }
    Currency getCurrency(int i) const override
    {
        return isNull(i) ? Currency() : parseCurrency(PQgetvalue(m_r.get(), m_row, i), PQgetlength(m_r.get(), m_row, i));
    }
    DateTime getDateTime(int i) const override
    {
        if (isNull(i)) return DateTime();
        DateTime out;
        if (!parseIsoDateTime(PQgetvalue(m_r.get(), m_row, i), PQgetlength(m_r.get(), m_row, i), out))
            throw EConvertError(QStringLiteral("“%1”不是有效的日期").arg(getString(i)));
        return out;
    }

    void readRow(std::span<const ValueRead> reads, std::span<RowValue> out) const override
    {
        readRowThrough(*this, reads, out);
    }

private:
    Result m_r;
    std::shared_ptr<const std::vector<ColumnInfo>> m_columns;
    int m_rows;
    int m_row = -1;
};

TFieldType fieldTypeOf(Oid type, int mod, Oid citext, int* size)
{
    *size = 0;
    switch (type) {
    case BoolOid: return ftBoolean;
    case Int2Oid: return ftSmallint;
    case Int4Oid: case OidOid: return ftInteger;
    case Int8Oid: return ftLargeint;
    case Float4Oid: case Float8Oid: return ftFloat;
    case NumericOid: {
        if (mod < 4) return ftFMTBcd;
        int precision = ((mod - 4) >> 16) & 0xffff, scale = (mod - 4) & 0xffff;
        if (precision == 19 && scale == 4) return ftCurrency;
        return scale <= 4 ? ftBCD : ftFMTBcd;
    }
    case DateOid: return ftDate;
    case TimeOid: return ftTime;
    case TimestampOid: case TimestamptzOid: return ftDateTime;
    case ByteaOid: return ftBlob;
    case VarcharOid: case BpcharOid:
        *size = mod > 4 ? mod - 4 : 0;
        return ftString;
    default:
        (void)citext;
        return ftString; // text, citext, name and anything else read as text
    }
}

quint64 attributeKey(Oid table, int column) { return (quint64(table) << 16) | quint64(column & 0xffff); }

// Learns the names of the tables and columns a result comes from.
void loadAttributes(PgHandle& h, const PGresult* r)
{
    QStringList missing;
    for (int i = 0, n = PQnfields(r); i < n; ++i) {
        Oid t = PQftable(r, i);
        int c = PQftablecol(r, i);
        if (t != InvalidOid && c > 0 && !h.attributes.contains(attributeKey(t, c)))
            missing << QString::number(t);
    }
    if (missing.isEmpty()) return;
    missing.removeDuplicates();
    const QByteArray list = ("{" + missing.join(QLatin1Char(',')) + "}").toUtf8();
    const char* values[] = {list.constData()};
    Result a = checked(h, PQexecParams(h.conn,
                                       "SELECT a.attrelid, a.attnum, c.relname, a.attname FROM pg_attribute a "
                                       "JOIN pg_class c ON c.oid = a.attrelid "
                                       "WHERE a.attrelid = ANY($1::oid[]) AND a.attnum > 0",
                                       1, nullptr, values, nullptr, nullptr, 0));
    for (int row = 0, n = PQntuples(a.get()); row < n; ++row) {
        Oid t = Oid(std::strtoul(PQgetvalue(a.get(), row, 0), nullptr, 10));
        int c = std::atoi(PQgetvalue(a.get(), row, 1));
        h.attributes.insert(attributeKey(t, c), {QString::fromUtf8(PQgetvalue(a.get(), row, 2)),
                                                 QString::fromUtf8(PQgetvalue(a.get(), row, 3))});
    }
}

bool hasUpper(const QString& s)
{
    for (QChar c : s)
        if (c.isUpper()) return true;
    return false;
}

std::shared_ptr<const std::vector<ColumnInfo>> describeAnew(PgHandle& h, const PGresult* r, const QString& sql,
                                                             const StatementOptions& options)
{
    loadAttributes(h, r);
    const ColumnCatalogue* catalogue = h.owner ? h.owner->catalogue() : nullptr;
    const SqlNames names(sql);
    auto out = std::make_shared<std::vector<ColumnInfo>>(PQnfields(r));
    for (int i = 0; i < int(out->size()); ++i) {
        ColumnInfo& c = (*out)[i];
        const QString raw = QString::fromUtf8(PQfname(r, i));
        c.type = fieldTypeOf(PQftype(r, i), PQfmod(r, i), h.citextOid, &c.size);
        std::optional<CatalogueColumn> known;
        if (auto it = h.attributes.constFind(attributeKey(PQftable(r, i), PQftablecol(r, i))); it != h.attributes.cend()) {
            c.baseTable = it->first;
            c.baseColumn = it->second;
            if (catalogue) known = catalogue->findColumn(it->first, it->second);
            if (known) {
                c.baseTable = known->table;
                c.baseColumn = known->column;
                if (known->type != ftUnknown) c.type = known->type;
                if (known->size > 0) c.size = known->size;
                c.key = known->key;
            }
        }
        if (c.baseColumn.isEmpty())
            if (const TFieldType given = options.givenType(i, int(out->size())); given != ftUnknown) c.type = given;
        // The case to give back, from the most to the least particular source.
        QString name;
        if (hasUpper(raw)) name = raw; // quoted in the text, kept by the backend
        for (const QString& given : options.columnNames)
            if (name.isEmpty() && given.compare(raw, Qt::CaseInsensitive) == 0) name = given;
        if (name.isEmpty()) name = names.casedSpelling(raw);
        if (name.isEmpty() && known && known->column.compare(raw, Qt::CaseInsensitive) == 0) name = known->column;
        if (name.isEmpty() && catalogue)
            if (auto n = catalogue->findName(raw)) name = *n;
        if (name.isEmpty()) name = raw;
        c.name = name;
    }
    return out;
}

QString describedKey(const PgHandle& h, const QString& sql, const StatementOptions& options)
{
    // The schema catalogue consulted takes part: another one may name the columns otherwise.
    QString key = QString::number(quintptr(h.owner ? h.owner->catalogue() : nullptr)) + QChar(0x1f) + sql;
    key += QChar(0x1f) + options.columnNames.join(QChar(0x1f)) + QChar(0x1f);
    for (TFieldType t : options.columnTypes) key += QString::number(int(t)) + u',';
    key += u';';
    for (TFieldType t : options.lastColumnTypes) key += QString::number(int(t)) + u',';
    return key;
}

// What a cached description was made from: each column's type, modifier and source.
using ResultShape = std::vector<std::tuple<Oid, int, Oid, int>>;

ResultShape shapeOf(const PGresult* r)
{
    ResultShape shape(size_t(PQnfields(r)));
    for (int i = 0; i < int(shape.size()); ++i) shape[size_t(i)] = {PQftype(r, i), PQfmod(r, i), PQftable(r, i), PQftablecol(r, i)};
    return shape;
}

// The description of a result's columns; a text met again is described once
// while its result keeps the same shape.
std::shared_ptr<const std::vector<ColumnInfo>> describe(PgHandle& h, const PGresult* r, const QString& sql,
                                                        const StatementOptions& options)
{
    const QString key = describedKey(h, sql, options);
    ResultShape shape = shapeOf(r);
    if (auto it = h.described.constFind(key); it != h.described.cend() && it->shape == shape) return it->columns;
    auto columns = describeAnew(h, r, sql, options);
    if (h.described.size() >= MaxDescribed) h.described.clear();
    h.described.insert(key, DescribedResult{std::move(shape), columns});
    return columns;
}

class PgStatement final : public Statement {
public:
    PgStatement(std::shared_ptr<PgHandle> h, QByteArray name, int params, QString sql, StatementOptions options, bool kept)
        : m_h(std::move(h)), m_name(std::move(name)), m_params(params), m_sql(std::move(sql)), m_options(std::move(options)),
          m_kept(kept) {}
    ~PgStatement() override
    {
        if (!m_kept) m_h->unusedStatements << QString::fromLatin1(m_name);
    }

    int parameterCount() const override { return m_params; }

    std::unique_ptr<Cursor> query(std::span<const Variant> params) override
    {
        Result r = run(params, true);
        if (!m_columns) m_columns = describe(*m_h, r.get(), m_sql, m_options);
        return std::make_unique<PgCursor>(std::move(r), m_columns);
    }
    int64_t execute(std::span<const Variant> params) override
    {
        Result r = run(params, false);
        return std::atoll(PQcmdTuples(r.get()));
    }

    // Queues one execution on a connection in pipeline mode; false when libpq refused it.
    bool send(std::span<const Variant> params)
    {
        PgParams p(params);
        return PQsendQueryPrepared(m_h->conn, m_name.constData(), p.count(), p.values.data(), p.lengths.data(),
                                   p.formats.data(), 0) == 1;
    }
    const PgHandle* handle() const { return m_h.get(); }

private:
    void checkCount(std::span<const Variant> params)
    {
        if (int(params.size()) != m_params)
            raiseOn(*m_h, EDbError(DbErrorKind::Other, QStringLiteral("参数个数不符：语句需要%1个，给出%2个")
                                                           .arg(m_params).arg(params.size())));
    }

    Result run(std::span<const Variant> params, bool rows)
    {
        checkOpen(*m_h);
        checkCount(params);
        PgParams p(params);
        return exchange(
            *m_h, rows,
            [&] {
                return PQsendQueryPrepared(m_h->conn, m_name.constData(), p.count(), p.values.data(), p.lengths.data(),
                                           p.formats.data(), 0) == 1;
            },
            [&] {
                return PQexecPrepared(m_h->conn, m_name.constData(), p.count(), p.values.data(), p.lengths.data(),
                                      p.formats.data(), 0);
            });
    }

    std::shared_ptr<PgHandle> m_h;
    QByteArray m_name;
    int m_params;
    QString m_sql;
    StatementOptions m_options;
    bool m_kept;
    std::shared_ptr<const std::vector<ColumnInfo>> m_columns;
};

// Sends the items as one pipeline and reads their results. Returns the counts
// of the items before the first failure; `failure` gets that failure's result.
std::vector<int64_t> runPipeline(PgHandle& h, std::span<const BatchItem> items, Result& failure)
{
    Exchanged run = pipelined(h, items.size(), [&](size_t i) {
        return static_cast<PgStatement*>(items[i].statement)->send(items[i].params);
    });
    std::vector<int64_t> counts;
    counts.reserve(run.results.size());
    for (Result& r : run.results) {
        const ExecStatusType st = PQresultStatus(r.get());
        if ((st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) && !failure) counts.push_back(std::atoll(PQcmdTuples(r.get())));
        else if (st != PGRES_PIPELINE_ABORTED && !failure) failure = std::move(r);
    }
    if (!run.whole && !failure) raiseResult(h, nullptr);
    return counts;
}

} // namespace

PgConnection::PgConnection(const ConnectionSettings& s) : m_handle(std::make_shared<PgHandle>())
{
    m_handle->owner = this;
    m_handle->maxResultBytes = std::max<int64_t>(0, s.maxResultBytes > 0 ? s.maxResultBytes : s.maxValueBytes);
    m_handle->maxValueBytes = s.maxResultBytes > 0 ? std::max<int64_t>(0, s.maxValueBytes) : 0;
    const QByteArray host = s.host.toUtf8(), port = QByteArray::number(s.port), user = s.user.toUtf8(),
                     password = s.password.toUtf8(), db = s.database.toUtf8(),
                     // Pinned whatever the database or role says: with standard_conforming_strings
                     // off, a backslash in a literal would end it early. A statement kept
                     // prepared is planned for each run's values: a plan made once for
                     // unknown values takes a year's range of days for a few rows and
                     // loops over every voucher of the year (the ledgers ran ten times slower).
                     options = QStringLiteral("-c DateStyle=ISO,YMD -c lock_timeout=%1 -c standard_conforming_strings=on "
                                              "-c statement_timeout=%2 -c plan_cache_mode=force_custom_plan")
                                   .arg(s.busyTimeoutSeconds * 1000)
                                   .arg(std::max(0, s.statementTimeoutMs))
                                   .toUtf8();
    // Keyword arrays: no value is ever pasted into a connection string.
    const char* keys[] = {"host", "port", "user", "password", "dbname", "client_encoding", "options",
                          "application_name", "connect_timeout", nullptr};
    const char* values[] = {host.constData(), port.constData(), user.constData(),
                            password.isEmpty() ? nullptr : password.constData(), db.constData(), "UTF8",
                            options.constData(), "orvia", "15", nullptr};
    m_handle->conn = PQconnectdbParams(keys, values, 0);
    if (!m_handle->conn || PQstatus(m_handle->conn) != CONNECTION_OK) {
        QString text = m_handle->conn ? QString::fromUtf8(PQerrorMessage(m_handle->conn)).trimmed()
                                      : QStringLiteral("内存不足");
        PQfinish(m_handle->conn);
        m_handle->conn = nullptr;
        throw EDbError(DbErrorKind::ConnectionLost, QStringLiteral("无法连接数据库%1：%2").arg(s.database, text));
    }
    // Notices ("already exists, skipping") are no errors; they must not reach stderr.
    PQsetNoticeProcessor(m_handle->conn, [](void*, const char*) {}, nullptr);
    Result t = checked(*m_handle, PQexec(m_handle->conn, "SELECT oid FROM pg_type WHERE typname = 'citext'"));
    if (PQntuples(t.get()) > 0) m_handle->citextOid = Oid(std::strtoul(PQgetvalue(t.get(), 0, 0), nullptr, 10));
}

PgConnection::~PgConnection()
{
    close();
    m_handle->owner = nullptr;
}

bool PgConnection::isOpen() const { return m_handle->conn && PQstatus(m_handle->conn) == CONNECTION_OK; }

void PgConnection::close()
{
    if (!m_handle->conn) return;
    PQfinish(m_handle->conn);
    m_handle->conn = nullptr;
    m_handle->unusedStatements.clear();
    m_handle->attributes.clear();
    m_handle->kept.clear();
    m_handle->seenOnce.clear();
    m_handle->described.clear();
    m_handle->beginPending = false;
    m_handle->deferred.clear();
    resetTransactionState();
}

PGconn* PgConnection::nativeHandle() const { return m_handle->conn; }

ConnectionSettings PgConnection::endpoint() const
{
    ConnectionSettings s;
    s.backend = Backend::PostgreSQL;
    if (!m_handle->conn) return s;
    s.host = QString::fromUtf8(PQhost(m_handle->conn));
    s.port = QByteArray(PQport(m_handle->conn)).toInt();
    s.database = QString::fromUtf8(PQdb(m_handle->conn));
    return s;
}

std::unique_ptr<Statement> PgConnection::prepare(const QString& sql, const StatementOptions& options)
{
    checkOpen(*m_handle);
    if (auto it = m_handle->kept.constFind(sql); it != m_handle->kept.cend())
        return std::make_unique<PgStatement>(m_handle, it->name, it->params, sql, options, true);
    flushUnused(*m_handle);
    QByteArray name = "orvia_" + QByteArray::number(++m_handle->nextStatement);
    const QByteArray text = sql.toUtf8();
    Result d;
    if (m_handle->deferred.empty()) {
        checked(*m_handle, PQprepare(m_handle->conn, name.constData(), text.constData(), 0, nullptr));
        d = checked(*m_handle, PQdescribePrepared(m_handle->conn, name.constData()));
    } else {
        // Behind the writes held back, in their exchange.
        Exchanged run = pipelined(*m_handle, 2, [&](size_t i) {
            return i == 0 ? PQsendPrepare(m_handle->conn, name.constData(), text.constData(), 0, nullptr) == 1
                          : PQsendDescribePrepared(m_handle->conn, name.constData()) == 1;
        });
        if (!run.whole) raiseResult(*m_handle, nullptr);
        succeeded(*m_handle, std::move(run.results[0]));
        d = succeeded(*m_handle, std::move(run.results[1]));
    }
    const int params = PQnparams(d.get());
    // (A write held back may have just prepared the same text: its name stays.)
    const bool keep = PQnfields(d.get()) == 0 && m_handle->kept.size() < MaxKeptStatements && !m_handle->kept.contains(sql);
    if (keep) m_handle->kept.insert(sql, KeptStatement{name, params});
    return std::make_unique<PgStatement>(m_handle, std::move(name), params, sql, options, keep);
}

void PgConnection::executeBatch(std::span<const BatchItem> items, const std::function<void(size_t, int64_t)>& counted)
{
    checkOpen(*m_handle);
    // Every item is checked before the pipeline starts: a refusal half-way would leave it open.
    for (const BatchItem& item : items) {
        const auto* st = dynamic_cast<const PgStatement*>(item.statement);
        if (!st || st->handle() != m_handle.get())
            raise(EDbError(DbErrorKind::Other, QStringLiteral("批量执行的语句不属于这个连接")));
    }
    checkBatchCounts(items);
    flushUnused(*m_handle);
    for (size_t begin = 0; begin < items.size(); begin += MaxPipelined) {
        const auto piece = items.subspan(begin, std::min(MaxPipelined, items.size() - begin));
        Result failure;
        const std::vector<int64_t> counts = runPipeline(*m_handle, piece, failure);
        for (size_t i = 0; i < counts.size(); ++i) counted(begin + i, counts[i]);
        if (failure) raiseResult(*m_handle, failure.get());
    }
}

uint64_t PgConnection::roundTrips() { return g_roundTrips.load(std::memory_order_relaxed); }

namespace {

constexpr qsizetype MaxSeenOnce = 2048;

// Whether a text run again may be kept prepared. A kept statement with rows
// fails once its columns change; only queries that name their columns, over
// tables that outlive the session's statements, are kept.
bool keepable(const QString& sql, bool rows)
{
    const QStringView head = QStringView(sql).trimmed().left(7);
    const bool dml = head.startsWith(u"SELECT", Qt::CaseInsensitive) || head.startsWith(u"INSERT", Qt::CaseInsensitive)
                     || head.startsWith(u"UPDATE", Qt::CaseInsensitive) || head.startsWith(u"DELETE", Qt::CaseInsensitive)
                     || head.startsWith(u"WITH ", Qt::CaseInsensitive);
    if (!dml) return false;
    if (!rows) return true;
    // A star stands for columns, which change with the table; "count(*)" counts rows.
    const bool star = sql.contains(u'*') && QString(sql).remove(QStringLiteral("(*)")).contains(u'*');
    return !star && !sql.contains(u"tmp_", Qt::CaseInsensitive);
}

// How a text run with its values goes to the server: under the name the
// server keeps it by, or under a new name it is prepared by in the run's own
// exchange (the second time it is met), or as a text (no name).
struct Sending {
    QByteArray name;
    bool prepares = false;
};

Sending sendingOf(PgHandle& h, const QString& sql, const PgParams& p, bool rows)
{
    if (auto it = h.kept.constFind(sql); it != h.kept.cend())
        return it->params == p.count() ? Sending{it->name} : Sending{};
    // Bytes go with their type; a prepared statement would take it from its first run.
    const bool typed = std::any_of(p.types.begin(), p.types.end(), [](Oid t) { return t != 0; });
    if (typed || h.kept.size() >= MaxKeptStatements || !keepable(sql, rows)) return {};
    if (h.seenOnce.contains(sql)) return {"orvia_" + QByteArray::number(++h.nextStatement), true};
    if (h.seenOnce.size() >= MaxSeenOnce) h.seenOnce.clear();
    h.seenOnce.insert(sql);
    return {};
}

// Prepares a text under a name and runs it, in one exchange (after what is owed).
// The statement is kept once the server took it, also when its run failed.
Result prepareAndRun(PgHandle& h, const QString& sql, const QByteArray& name, const QByteArray& text, const PgParams& p,
                     bool rows)
{
    Exchanged run = pipelined(
        h, 2,
        [&](size_t i) {
            return i == 0 ? PQsendPrepare(h.conn, name.constData(), text.constData(), 0, nullptr) == 1
                          : PQsendQueryPrepared(h.conn, name.constData(), p.count(), p.values.data(), p.lengths.data(),
                                                p.formats.data(), 0) == 1;
        },
        rows && h.maxResultBytes > 0 ? 1 : NoneStreamed);
    std::vector<Result>& results = run.results;
    if (!run.whole) raiseResult(h, results.empty() ? nullptr : results.back().get());
    const PGresult* prepared = results[0].get();
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK) raiseResult(h, prepared);
    // A write held back may have prepared the same text in this exchange: one name stays.
    if (h.kept.contains(sql)) h.unusedStatements << QString::fromLatin1(name);
    else h.kept.insert(sql, KeptStatement{name, p.count()});
    h.seenOnce.remove(sql);
    return succeeded(h, std::move(results.back()));
}

// A text with its values, in one exchange: a text met before runs as a
// statement the server keeps prepared, so that it is not parsed each time.
Result runText(PgHandle& h, const QString& sql, std::span<const Variant> params, bool rows)
{
    PgParams p(params);
    const Sending how = sendingOf(h, sql, p, rows);
    const QByteArray text = sql.toUtf8();
    if (how.prepares) return prepareAndRun(h, sql, how.name, text, p, rows);
    if (!how.name.isEmpty()) {
        const QByteArray& name = how.name;
        return exchange(
            h, rows,
            [&] {
                return PQsendQueryPrepared(h.conn, name.constData(), p.count(), p.values.data(), p.lengths.data(),
                                           p.formats.data(), 0) == 1;
            },
            [&] { return PQexecPrepared(h.conn, name.constData(), p.count(), p.values.data(), p.lengths.data(), p.formats.data(), 0); });
    }
    return exchange(
        h, rows,
        [&] {
            return PQsendQueryParams(h.conn, text.constData(), p.count(), p.types.data(), p.values.data(), p.lengths.data(),
                                     p.formats.data(), 0) == 1;
        },
        [&] {
            return PQexecParams(h.conn, text.constData(), p.count(), p.types.data(), p.values.data(), p.lengths.data(),
                                p.formats.data(), 0);
        });
}

} // namespace

std::unique_ptr<Cursor> PgConnection::query(const QString& sql, std::span<const Variant> params,
                                            const StatementOptions& options)
{
    checkOpen(*m_handle);
    Result r = runText(*m_handle, sql, params, true);
    auto columns = describe(*m_handle, r.get(), sql, options);
    return std::make_unique<PgCursor>(std::move(r), std::move(columns));
}

int64_t PgConnection::execute(const QString& sql, std::span<const Variant> params)
{
    checkOpen(*m_handle);
    Result r = runText(*m_handle, sql, params, false);
    return std::atoll(PQcmdTuples(r.get()));
}

void PgConnection::flushDeferred()
{
    if (m_handle->deferred.empty()) return;
    checkOpen(*m_handle);
    if (!pipelined(*m_handle, 0, [](size_t) { return false; }).whole) raiseResult(*m_handle, nullptr);
}

void PgConnection::executeScript(const QString& sql)
{
    checkOpen(*m_handle);
    // A script is no statement a pipeline takes: what is held back goes first, alone.
    flushDeferred();
    // A script is one simple query: an owed BEGIN goes in front of it.
    const QByteArray text = (m_handle->beginPending ? QByteArrayLiteral("BEGIN;") : QByteArray()) + sql.toUtf8();
    m_handle->beginPending = false;
    checked(*m_handle, PQexec(m_handle->conn, text.constData()));
}

void PgConnection::executeDeferred(const QString& sql, std::span<const Variant> params)
{
    if (!inTransaction()) {
        execute(sql, params);
        return;
    }
    checkOpen(*m_handle);
    PgHandle& h = *m_handle;
    DeferredWrite w{sql, {}, {}, false, PgParams(params), deferredWriteNaming()};
    // One held back before it may prepare the text in the coming exchange: this one runs it.
    const auto preparing = std::find_if(h.deferred.begin(), h.deferred.end(),
                                        [&](const DeferredWrite& d) { return d.prepares && d.sql == sql; });
    if (preparing != h.deferred.end()) {
        w.name = preparing->name;
    } else {
        const Sending how = sendingOf(h, sql, w.params, false);
        w.name = how.name;
        w.prepares = how.prepares;
    }
    if (w.name.isEmpty() || w.prepares) w.text = sql.toUtf8();
    h.deferred.push_back(std::move(w));
}

// The server's own settings say how commits are flushed.
void PgConnection::backendBegin(CommitFlush)
{
    checkOpen(*m_handle);
    m_handle->beginPending = true;
}

void PgConnection::backendCommit()
{
    if (!m_handle->deferred.empty()) {
        // The writes held back go with the COMMIT, after the BEGIN if it is still owed.
        checkOpen(*m_handle);
        PgHandle& h = *m_handle;
        Exchanged run = pipelined(h, 1, [&](size_t) {
            return PQsendQueryParams(h.conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        });
        if (!run.whole) raiseResult(h, nullptr);
        succeeded(h, std::move(run.results.front()));
        return;
    }
    // A transaction that ran nothing was never begun on the server.
    if (std::exchange(m_handle->beginPending, false)) return;
    executeScript(QStringLiteral("COMMIT"));
}

int64_t PgConnection::backendExecuteAndCommit(const QString& sql, std::span<const Variant> params)
{
    checkOpen(*m_handle);
    PgHandle& h = *m_handle;
    const PgParams p(params);
    const QByteArray text = sql.toUtf8();
    // One exchange: what is still owed (the BEGIN, writes held back), the statement, the COMMIT.
    const Exchanged run = pipelined(h, 2, [&](size_t i) {
        return i == 0 ? PQsendQueryParams(h.conn, text.constData(), p.count(), p.types.data(), p.values.data(),
                                          p.lengths.data(), p.formats.data(), 0) == 1
                      : PQsendQueryParams(h.conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    });
    if (!run.whole) raiseResult(h, nullptr);
    // The first that failed says why; the ones after it did not run.
    for (const Result& r : run.results) {
        const ExecStatusType st = PQresultStatus(r.get());
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) raiseResult(h, r.get());
    }
    return std::atoll(PQcmdTuples(run.results.front().get()));
}

void PgConnection::backendRollback()
{
    m_handle->deferred.clear();
    if (std::exchange(m_handle->beginPending, false)) return;
    if (isOpen()) executeScript(QStringLiteral("ROLLBACK"));
}

} // namespace orvia::db
