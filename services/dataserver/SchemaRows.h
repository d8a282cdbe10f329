#pragma once
// The answer to "Conn.OpenSchema": the tables and views of the account set's
// own schema, or the columns of one of them, as a recordset. It is read from
// the schema the session's statements are translated with, never from the
// backend's catalogue, so a client learns of no table it could not name in a
// statement anyway.

#include "platform/db/sql/SqlCatalogue.h"

#include <QByteArray>
#include <QString>

namespace orvia::dataserver {

// `kind` is "TABLES" (TABLE_NAME, TABLE_TYPE "TABLE" or "VIEW"; restricted to
// `table` when it is not empty) or "COLUMNS" (TABLE_NAME, COLUMN_NAME,
// ORDINAL_POSITION of `table`, or of every table when it is empty). A table
// name must be a plain identifier; a name the schema does not know gives no rows.
QByteArray schemaRows(const sql::SqlCatalogue* catalogue, const QString& kind, const QString& table);

} // namespace orvia::dataserver
