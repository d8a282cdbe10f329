#pragma once
// The DDL of a schema for one backend. Identifiers are written unquoted, as the
// translated SQL writes them, so PostgreSQL folds both alike.
//
// Codes and names compare without regard to case (NOCASE on SQLite, citext on
// PostgreSQL); bit flags are small integers holding 0 and 1; money is numeric(19,4)
// on PostgreSQL and on SQLite the nearest double of its four-place decimal (an
// integer when whole), which the connection's exact functions compute with; dates are
// ISO text on SQLite and timestamp(3) on PostgreSQL.

#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::schema {

QString columnTypeDdl(db::Backend backend, const Column& column);
QString columnDdl(db::Backend backend, const Column& column);
QString createTableDdl(db::Backend backend, const Table& table);
QString createIndexDdl(db::Backend backend, const Table& table, const Index& index);
// An added column may not be NOT NULL without a default: existing rows have no value.
QString addColumnDdl(db::Backend backend, const Table& table, const Column& column);
// Triggers that keep bit flags at 0 and 1 as the system's statements expect: any
// other number written into a flag (the system writes true as -1) becomes 1, as a
// bit column does. Empty for a table without flags. Safe to run again.
QStringList bitFlagTriggersDdl(db::Backend backend, const Table& table);
// PostgreSQL only: every text keeps what was written, trailing blanks included,
// and compares without them ('b1 ' equals 'B1'): the translator compares a text
// column as CAST(rtrim(column) AS citext). These indexes (each index over a text
// column, and the row key, again over that expression) serve such comparisons, and
// the row key's keeps two keys apart by how they compare. SQLite's connection
// compares without trailing blanks by its collation and its indexes serve as they
// are. Empty for a table without an index over a text column. Safe to run again.
QStringList trimmedKeyIndexesDdl(db::Backend backend, const Table& table);
// PostgreSQL only: comments that keep the names of a table and its columns in the
// case the schema writes them; the compatibility views show names from them.
QString nameCommentsDdl(db::Backend backend, const Table& table);
// The compatibility views sysobjects (name, id, xtype, type, status) and syscolumns
// (name, id, xtype, length, colid) over the backend's own catalogue, so that
// existence checks written against them keep working.
QStringList compatibilityViewsDdl(db::Backend backend);

} // namespace orvia::schema
