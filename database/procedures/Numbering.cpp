#include "database/procedures/Numbering.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <QDate>

#include <tuple>
#include <utility>

namespace orvia::procedures {

namespace {

// The most numbers one call may draw.
constexpr int MaxNumbersPerCall = 100000;

struct BillNumbering {
    QString counterKey;
    QString head; // what comes before the serial
    int digits = 4;
};

// What the kind's settings make of its numbers; `day` is today as yyMMdd.
BillNumbering numberingFrom(const QString& billKind, const QString& prefix, int mode, const QString& day)
{
    const QString kindKey = QStringLiteral("bill|") + billKind.trimmed().toLower();
    if (mode == 1) return {kindKey, QString()};
    if (mode == 2) return {kindKey, prefix};
    return {kindKey + u'|' + day, prefix + day};
}

QString today() { return BusinessClock::currentDate().toString(QStringLiteral("yyMMdd")); }

// The prefix (trimmed) and the mode of a settings row; no row or no mode is mode 3.
std::pair<QString, int> settingsOf(db::Cursor& row, bool found)
{
    if (!found) return {QString(), 3};
    return {row.getString(0).trimmed(), row.isNull(1) ? 3 : int(row.getInt64(1))};
}

BillNumbering numberingOf(db::Connection& connection, const QString& billKind)
{
    ProcSql sql(connection);
    auto row = sql.open(QStringLiteral("SELECT UserIdntNo, NowBNPType FROM TAS030 WHERE BlKindNo = ?"), {billKind});
    const bool found = row->next();
    const auto [prefix, mode] = settingsOf(*row, found);
    return numberingFrom(billKind, prefix, mode, today());
}

// The first value of a counter drawn once, or -1 when there is no row: a single
// statement's cursor read to its end.
int64_t valueOf(db::Cursor& row, int column)
{
    const int64_t value = row.next() && !row.isNull(column) ? row.getInt64(column) : -1;
    while (row.next()) {
    }
    return value;
}

// PostgreSQL checks a text key twice (as written, and without trailing blanks and
// caseless) and an upsert arbitrates only one of the two indexes, so two sessions
// adding the same new counter at once would have the second fail on the other one.
// A counter that exists is advanced by an update; a new one is added with DO NOTHING,
// which every unique index arbitrates, and the session that lost that race advances
// the row the other one added (its update waits for the other's transaction).
int64_t advanceOnPostgres(db::Connection& connection, const QString& key, int64_t count)
{
    const Variant args[] = {key, count};
    auto row = connection.query(QStringLiteral("UPDATE NumberCounter SET Value = Value + $2 "
                                               "WHERE CounterKey = CAST($1 AS citext) RETURNING Value"),
                                args);
    return valueOf(*row, 0);
}

int64_t addOnPostgres(db::Connection& connection, const QString& key, int64_t count)
{
    const Variant args[] = {key, count};
    auto added = connection.query(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ($1, $2) "
                                                 "ON CONFLICT DO NOTHING RETURNING Value"),
                                  args);
    if (const int64_t value = valueOf(*added, 0); value >= 0) return value;
    const int64_t value = advanceOnPostgres(connection, key, count);
    if (value < 0) throw EDatabaseError(QStringLiteral("编号计数器“%1”没有返回值").arg(key));
    return value;
}

// PostgreSQL: the kind's settings are read and an existing counter advanced by one
// statement, a single exchange with the server. The counter row is locked by the
// update until the caller's transaction ends, so two sessions never draw the same
// value. The key is chosen by the same modes as numberingFrom; the row returns it so
// a difference is caught.
std::pair<BillNumbering, int64_t> drawOnPostgres(db::Connection& connection, const QString& billKind, int64_t count)
{
    const QString day = today();
    const QString kindKey = QStringLiteral("bill|") + billKind.trimmed().toLower();
    const Variant args[] = {billKind, kindKey, day, count};
    auto row = connection.query(
        QStringLiteral("WITH s AS (SELECT UserIdntNo, NowBNPType FROM TAS030 WHERE BlKindNo = CAST(rtrim($1) AS citext) "
                       "LIMIT 1), "
                       "k AS (SELECT (SELECT UserIdntNo FROM s) AS UserIdntNo, (SELECT NowBNPType FROM s) AS NowBNPType, "
                       "CASE WHEN EXISTS (SELECT 1 FROM s) THEN 1 ELSE 0 END AS Found), "
                       "n AS (SELECT k.*, CASE WHEN k.NowBNPType IN (1, 2) THEN CAST($2 AS text) "
                       "ELSE CAST($2 AS text) || '|' || CAST($3 AS text) END AS CounterKey FROM k), "
                       "c AS (UPDATE NumberCounter SET Value = NumberCounter.Value + CAST($4 AS bigint) FROM n "
                       "WHERE NumberCounter.CounterKey = CAST(n.CounterKey AS citext) RETURNING NumberCounter.Value) "
                       "SELECT n.UserIdntNo, n.NowBNPType, n.Found, n.CounterKey, (SELECT Value FROM c) FROM n"),
        args);
    if (!row->next()) throw EDatabaseError(QStringLiteral("编号计数器“%1”没有返回值").arg(kindKey));
    const auto [prefix, mode] = settingsOf(*row, row->getInt64(2) != 0);
    BillNumbering n = numberingFrom(billKind, prefix, mode, day);
    const QString drawnKey = row->getString(3);
    const bool existed = !row->isNull(4);
    const int64_t advanced = existed ? row->getInt64(4) : 0;
    while (row->next()) {
    }
    if (drawnKey != n.counterKey)
        throw EDatabaseError(QStringLiteral("编号计数器“%1”与单据种类的编号方式不符").arg(drawnKey));
    return {std::move(n), existed ? advanced : addOnPostgres(connection, drawnKey, count)};
}

QString format(const BillNumbering& n, int64_t serial)
{
    return n.head + QString::number(serial).rightJustified(n.digits, u'0');
}

} // namespace

int64_t drawCounter(db::Connection& connection, const QString& key, int64_t count)
{
    if (count < 1) count = 1;
    if (connection.backend() == db::Backend::PostgreSQL) {
        const int64_t value = advanceOnPostgres(connection, key, count);
        return value >= 0 ? value : addOnPostgres(connection, key, count);
    }
    const Variant args[] = {key, count};
    auto row = connection.query(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES (?1, ?2) "
                                               "ON CONFLICT (CounterKey) DO UPDATE SET Value = Value + ?2 RETURNING Value"),
                                args);
    const int64_t last = valueOf(*row, 0);
    if (last < 0) throw EDatabaseError(QStringLiteral("编号计数器“%1”没有返回值").arg(key));
    return last;
}

int64_t peekCounter(db::Connection& connection, const QString& key)
{
    ProcSql sql(connection);
    const auto value = sql.scalar(QStringLiteral("SELECT Value FROM NumberCounter WHERE CounterKey = ?"), {key});
    return (value && !value->isEmpty() ? value->toInt64() : 0) + 1;
}

QStringList drawBillNumbers(db::Connection& connection, const QString& billKind, int count)
{
    if (billKind.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("取单据编号时没有给出单据种类"));
    if (count < 1 || count > MaxNumbersPerCall)
        throw EDatabaseError(QStringLiteral("一次取单据编号的个数（%1）无效").arg(count));
    BillNumbering n;
    int64_t last = 0;
    if (connection.backend() == db::Backend::PostgreSQL) {
        std::tie(n, last) = drawOnPostgres(connection, billKind, count);
    } else {
        n = numberingOf(connection, billKind);
        last = drawCounter(connection, n.counterKey, count);
    }
    QStringList out;
    out.reserve(count);
    for (int64_t serial = last - count + 1; serial <= last; ++serial) out << format(n, serial);
    return out;
}

QString nextBillNumber(db::Connection& connection, const QString& billKind)
{
    const BillNumbering n = numberingOf(connection, billKind);
    return format(n, peekCounter(connection, n.counterKey));
}

} // namespace orvia::procedures
