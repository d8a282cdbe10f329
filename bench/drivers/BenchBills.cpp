/*
 * Creates and fills the bill table for SQLite or PostgreSQL, and provides the plain read loops for
 * both. Filling picks the table definition and the parameter marks by backend, then runs one
 * prepared insert per row. Values depend only on the row number, so both databases hold the same
 * data. The read loops take a result the caller has already prepared or fetched, and leave
 * resetting or freeing it to the caller.
 */
#include "BenchBills.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace orvia::bench {

using db::Backend;
using db::Connection;
using db::Transaction;

namespace {

QString tableDdl(Backend b)
{
    return b == Backend::SQLite
               ? QStringLiteral("CREATE TABLE TBenchBill (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20) COLLATE NOCASE, ComNo VARCHAR(20) COLLATE NOCASE,"
                                " Amount MONEY, Qty DECIMAL(18,4), Rate FLOAT, IfStop SMALLINT, BlDate DATETEXT, Memo TEXT COLLATE NOCASE, Big BIGINT)")
               : QStringLiteral("CREATE TABLE TBenchBill (ID integer PRIMARY KEY, BlNo citext, ComNo citext, Amount numeric(19,4),"
                                " Qty numeric(18,4), Rate double precision, IfStop smallint, BlDate timestamp(3), Memo citext, Big bigint)");
}

} // namespace

void fillBenchBills(Connection& c, int rows)
{
    c.executeScript(tableDdl(c.backend()));
    // Starts after the table is made and covers every insert; without it SQLite would commit each
    // row separately.
    Transaction t(c);
    auto insert = c.prepare(c.backend() == Backend::SQLite ? QStringLiteral("INSERT INTO TBenchBill VALUES (?,?,?,?,?,?,?,?,?,?)")
                                                           : QStringLiteral("INSERT INTO TBenchBill VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10)"));
    const DateTime start = DateTime::fromDate(2024, 1, 1);
    for (int i = 0; i < rows; ++i) {
        // The order must match the table's columns. Big is widened before multiplying: row 99,999
        // gives 9,999,900,000, too large for 32 bits.
        const Variant v[] = {i, QStringLiteral("BL%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(i % 37),
                             Currency::fromScaled(int64_t(i) * 1234 + 5), Currency::fromScaled(i % 1000 * 10000 + 2500),
                             i * 0.5, int16_t(i % 2), DateTime(start.serial() + i % 365 + 0.25),
                             QStringLiteral("备注 %1").arg(i % 100), int64_t(i) * 100000};
        insert->execute(v);
    }
    t.commit();
}

int64_t touchSqliteRows(sqlite3_stmt* st, int columns)
{
    int64_t sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: sum += int64_t(sqlite3_column_double(st, i)); break;
            // The text is fetched before its size, so the bytes counted are those of the UTF-8
            // form.
            case SQLITE_TEXT: sqlite3_column_text(st, i); sum += sqlite3_column_bytes(st, i); break;
            default: break;
            }
        }
    }
    return sum;
}

int64_t touchPgRows(const pg_result* r, int columns)
{
    int64_t sum = 0;
    for (int row = 0, n = PQntuples(r); row < n; ++row)
        for (int i = 0; i < columns; ++i)
            if (!PQgetisnull(r, row, i)) sum += PQgetlength(r, row, i) + *PQgetvalue(r, row, i);
    return sum;
}

} // namespace orvia::bench
