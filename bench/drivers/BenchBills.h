#pragma once
// The bill table the read benchmarks share: ten columns of the kinds a bill
// holds (keys, codes, money, quantities, rates, flags, dates, texts), filled
// with `rows` rows in one transaction.

#include "platform/db/drivers/Driver.h"

#include <cstdint>

struct sqlite3_stmt;
struct pg_result;

namespace orvia::bench {

void fillBenchBills(db::Connection& c, int rows);

// The bare C API read the read benchmarks measure against: every value of
// every row of a statement's result touched (SQLite: read in its own type;
// PostgreSQL: its text and length). Returns a sum, so nothing is left out.
int64_t touchSqliteRows(sqlite3_stmt* statement, int columns);
int64_t touchPgRows(const pg_result* result, int columns);

} // namespace orvia::bench
