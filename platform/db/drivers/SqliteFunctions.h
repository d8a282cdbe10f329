#pragma once
// The functions and collations that the translated SQL calls on SQLite, registered on
// every connection:
//
// - exact money and decimal arithmetic, as the server computes it: orvia_add(a, b),
//   orvia_sub(a, b), orvia_mul(a, b, places), orvia_div(a, b, places) (places -1: the
//   quotient as near as a double holds it; a zero divisor gives NULL), orvia_round(x, n)
//   (half away from zero), and the aggregates orvia_sum(x), orvia_avg(x) (six places
//   at least) and orvia_avg_money(x) (four places). Their values are the nearest double
//   of the exact result, or an integer when it is whole; see ExactDecimal.
// - orvia_datetime(x): a date written as text in any of the server's forms
//   ("2024-3-1 8:05", "2024/03/01", "20240301") as the ISO text dates are stored in;
//   a number as the server's day number; an error for a text that is no date.
// - the collation PINYIN: texts in the order of their pinyin reading, without regard
//   to case or trailing blanks (see PinyinOrder).

struct sqlite3;

namespace orvia::db {

void registerSqliteFunctions(sqlite3* db);

} // namespace orvia::db
