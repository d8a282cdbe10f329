/*
 * Turns a cursor's columns into field definitions and its rows into recordset rows. loadRecordset
 * makes an empty recordset from the definitions, and appendRows fills it: it picks a reader per
 * field and lets forEachRow drive the cursor and hand over the values. Columns are matched by
 * position alone, so definitions, readers and values keep the same order.
 */
#include "platform/db/drivers/RecordsetLoader.h"
#include "platform/db/RepeatedTexts.h"

#include <algorithm>

namespace orvia::db {

TFieldDefs fieldDefsOf(const Cursor& cursor)
{
    TFieldDefs defs;
    for (int i = 0, n = cursor.columnCount(); i < n; ++i) {
        const ColumnInfo& c = cursor.column(i);
        TFieldDef def;
        def.Name = c.name;
        def.DataType = c.type == ftUnknown ? ftString : c.type;
        def.Size = c.size;
        def.BaseTableName = c.baseTable;
        def.BaseColumnName = c.baseColumn;
        def.KeyColumn = c.key;
        defs.Add(std::move(def));
    }
    return defs;
}

std::vector<ValueRead> valueReadsOf(const TFieldDefs& defs)
{
    std::vector<ValueRead> reads;
    reads.reserve(size_t(defs.Count()));
    for (const TFieldDef& d : defs) {
        switch (storageKind(d.DataType)) {
        case StorageKind::Int: reads.push_back(ValueRead::Int); break;
        case StorageKind::Scaled: reads.push_back(ValueRead::Scaled); break;
        // Dates share the storage of reals and differ only in how they are read; appendRows puts
        // both in with appendReal.
        case StorageKind::Real: reads.push_back(isDateTimeType(d.DataType) ? ValueRead::Date : ValueRead::Real); break;
        case StorageKind::Text: reads.push_back(ValueRead::Text); break;
        case StorageKind::Binary: reads.push_back(ValueRead::Binary); break;
        }
    }
    return reads;
}

size_t appendRows(Cursor& cursor, Recordset& target, int64_t maxBytes)
{
    const int n = cursor.columnCount();
    // Checked before the first row is read, so a mismatch leaves the target as it was.
    if (target.columnCount() != n)
        throw EDbError(DbErrorKind::Other, QStringLiteral("结果有%1列，记录集有%2列").arg(n).arg(target.columnCount()));
    // The reader of each column is chosen once, not per value.
    const std::vector<ValueRead> reads = valueReadsOf(target.FieldDefs());
    // Sized in full before any pointer into it is taken, since growing later would leave the
    // pointers in textOf dangling. For fields Text, Int, Text, textOf holds &texts[0], null and
    // &texts[1].
    std::vector<RepeatedTexts> texts(std::count(reads.begin(), reads.end(), ValueRead::Text));
    std::vector<RepeatedTexts*> textOf(static_cast<size_t>(n), nullptr);
    for (size_t i = 0, t = 0; i < reads.size(); ++i)
        if (reads[i] == ValueRead::Text) textOf[i] = &texts[t++];
    // forEachRow raises ERowsTooLarge before it calls this, so the size limit never leaves a row
    // half appended.
    return forEachRow(cursor, reads, maxBytes, [&](std::span<RowValue> values) {
        target.beginRow(); // each value is appended once, in column order
        try {
            for (int i = 0; i < n; ++i) {
                RowValue& v = values[size_t(i)];
                if (v.null) {
                    target.appendNull(i);
                    continue;
                }
                switch (reads[size_t(i)]) {
                case ValueRead::Int: case ValueRead::Scaled: target.appendInt(i, v.i); break;
                case ValueRead::Real: case ValueRead::Date: target.appendReal(i, v.d); break;
                case ValueRead::Text:
                    // Only text that arrives as UTF-8 goes through the column's RepeatedTexts;
                    // other text is moved out of the row.
                    if (v.utf8) target.appendUtf8(i, *v.utf8, textOf[size_t(i)]);
                    else target.appendText(i, std::move(v.text));
                    break;
                case ValueRead::Binary: target.appendBinary(i, std::move(v.bytes)); break;
                }
            }
        } catch (...) {
            target.abandonRow(); // the rows before stay whole
            throw;
        }
    });
}

std::shared_ptr<Recordset> loadRecordset(Cursor& cursor, size_t expectedRows)
{
    auto rs = std::make_shared<Recordset>(fieldDefsOf(cursor));
    if (expectedRows) rs->reserve(expectedRows);
    appendRows(cursor, *rs);
    return rs;
}

} // namespace orvia::db
