#pragma once
// Counters and bill numbers. A counter is a row of NumberCounter, advanced by
// one atomic statement (insert or increment, returning the new value), so two
// sessions never draw the same value of a key, on either backend.

#include "platform/db/drivers/Driver.h"

#include <QString>
#include <QStringList>

namespace orvia::procedures {

// Advances the counter of `key` by `count` (at least 1) and returns the last
// value drawn; the values drawn are last - count + 1 ... last.
int64_t drawCounter(db::Connection& connection, const QString& key, int64_t count = 1);
// The value the next draw would give, drawing nothing.
int64_t peekCounter(db::Connection& connection, const QString& key);

// Bill numbers of a bill kind by its numbering settings (TAS030.NowBNPType and
// UserIdntNo): 1 a running serial of at least four digits; 2 the prefix and a
// running serial; 3 (also when unset) the prefix, the date as yyMMdd and a
// daily serial of four digits.
QStringList drawBillNumbers(db::Connection& connection, const QString& billKind, int count);
QString nextBillNumber(db::Connection& connection, const QString& billKind);

} // namespace orvia::procedures
