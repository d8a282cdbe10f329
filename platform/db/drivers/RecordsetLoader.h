#pragma once
// Loads a driver's result rows into the dataset engine's recordsets, column by
// column in the storage each field type has, without building variants.

#include "platform/db/Recordset.h"
#include "platform/db/drivers/Driver.h"

#include <memory>

namespace orvia::db {

// The field definitions of a cursor's columns: name, type, size, base table and column.
TFieldDefs fieldDefsOf(const Cursor& cursor);

// Reads the cursor's remaining rows into a new recordset with the cursor's columns.
// `expectedRows` only reserves room.
std::shared_ptr<Recordset> loadRecordset(Cursor& cursor, size_t expectedRows = 0);

// Appends the cursor's remaining rows to a recordset whose columns match the
// cursor's by position and storage; returns the number of rows added. With
// `maxBytes` > 0 the rows may hold about that many bytes at most: beyond,
// ERowsTooLarge is raised (the rows read stay in the recordset).
size_t appendRows(Cursor& cursor, Recordset& target, int64_t maxBytes = 0);

ORVIA_EXCEPTION(ERowsTooLarge, EDatabaseError)

} // namespace orvia::db
