#pragma once
// What the business checks share: the main connection when a caller passes
// none, a table name taken from the bill-kind settings checked before it goes
// into a statement, and the first value of a parameterised query.

#include "framework/data/bills/BillSql.h"

namespace orvia::checks {

using bills::SqlArgs;

// The connection given, or the data module's DBConn; raises when there is neither.
TADOConnection& connectionOr(TADOConnection* connection);
// TableName of the kind's TAS003 row, or empty; a name that is not a plain
// identifier is refused, so settings rows can never change a statement.
QString BlKindTableName(const QString& blKindNo, TADOConnection& connection);
// The first column of the first row, or an empty variant when there is no row.
Variant firstValue(TADOConnection& connection, const QString& text, const SqlArgs& args = {});
// "(:P0, :P1, ...)" with the values appended to Args under those names.
QString inList(const QStringList& values, const QString& prefix, SqlArgs& args);
// Every value of the column, in row order, as text (nulls skipped).
QStringList columnValues(TADOConnection& connection, const QString& text, const SqlArgs& args = {});

} // namespace orvia::checks
