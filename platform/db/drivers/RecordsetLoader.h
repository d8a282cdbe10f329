#pragma once
// Loads a driver's result rows into the dataset engine's recordsets, column by
// column in the storage each field type has, without building variants.

#include "platform/db/Recordset.h"
#include "platform/db/drivers/Driver.h"

#include <memory>
#include <span>
#include <vector>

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

// How the values of each field are read from a cursor, by its storage.
std::vector<ValueRead> valueReadsOf(const TFieldDefs& defs);

// Reads the cursor's remaining rows, each as `reads` says, and hands every
// row's values to `row` (a callable taking std::span<RowValue>); returns the
// number of rows. With `maxBytes` > 0 the rows may hold about that many bytes
// in a recordset: beyond, ERowsTooLarge is raised before the row that passes
// the limit is handed over.
template <class RowSink>
size_t forEachRow(Cursor& cursor, std::span<const ValueRead> reads, int64_t maxBytes, RowSink&& row)
{
    const size_t n = reads.size();
    if (size_t(cursor.columnCount()) != n)
        throw EDbError(DbErrorKind::Other, QStringLiteral("结果有%1列，记录集有%2列").arg(cursor.columnCount()).arg(n));
    std::vector<RowValue> values(n);
    int64_t bytes = 0;
    const auto count = [&](int64_t more) {
        bytes += more;
        if (bytes > maxBytes) throw ERowsTooLarge(QStringLiteral("查询结果过大，已被取消。"));
    };
    size_t rows = 0;
    while (cursor.next()) {
        if (maxBytes > 0) count(8 * int64_t(n) + 8);
        cursor.readRow(reads, values);
        for (size_t i = 0; maxBytes > 0 && i < n; ++i) {
            const RowValue& v = values[i];
            if (v.null) continue;
            if (reads[i] == ValueRead::Text) count(v.utf8 ? v.utf8->size() : 2 * v.text.size());
            else if (reads[i] == ValueRead::Binary) count(v.bytes.size());
        }
        row(std::span<RowValue>(values));
        ++rows;
    }
    return rows;
}

} // namespace orvia::db
