#pragma once
// Rows between the database and the wire: a result read into a recordset
// (with the key columns of its base table marked), and the pending changes of
// a recordset written back to its base table.

#include "platform/db/Recordset.h"
#include "platform/db/drivers/Driver.h"

#include "platform/core/TextHash.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace orvia::dataserver {

// Raised when a row to be changed no longer holds the values the client read.
ORVIA_EXCEPTION(EUpdateConflict, EDatabaseError)

struct TableInfo {
    QStringList columns;
    QStringList keys; // the primary key; empty when the table has none
};

// What the database says about its tables, asked once per table and kept.
class TableCatalogue {
public:
    // Raises for a name that is not a plain identifier or not a table.
    const TableInfo& table(db::Connection& connection, const QString& name);
    // Whether the database holds a table or view of that name in its own
    // schema (procedures::hasOwnTable); a name once found is not asked again.
    bool holds(db::Connection& connection, const QString& name);

private:
    std::unordered_map<QString, TableInfo, TextHash> m_tables; // by lower-case name
    std::unordered_set<QString, TextHash> m_held;               // lower-case names found by holds()
};

// The fields of a cursor's columns, each marked as a key column where it is
// one of its base table's key.
TFieldDefs answerFieldDefs(const db::Cursor& cursor, db::Connection& connection, TableCatalogue& tables);
// The cursor's remaining rows in the binary form of a recordset with those
// fields (saveRecordset), written as they are read. `maxBytes` > 0: the rows
// may hold about that many bytes in a recordset (db::forEachRow).
QByteArray answerRows(db::Cursor& cursor, db::Connection& connection, TableCatalogue& tables, int64_t maxBytes = 0);

// Applies the pending changes (by key, or by all original values where the
// table has none) inside the caller's transaction, then accepts them. A row
// that no longer matches what was read raises EUpdateConflict.
// The table a recordset's pending changes write: the base table of its first
// column that has one; empty when none has.
QString writtenTable(const Recordset& rs);
void applyPendingChanges(Recordset& rs, db::Connection& connection, TableCatalogue& tables);

} // namespace orvia::dataserver
