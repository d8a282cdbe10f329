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

size_t appendRows(Cursor& cursor, Recordset& target, int64_t maxBytes)
{
    const int n = cursor.columnCount();
    if (target.columnCount() != n)
        throw EDbError(DbErrorKind::Other, QStringLiteral("结果有%1列，记录集有%2列").arg(n).arg(target.columnCount()));
    // The reader of each column is chosen once, not per value.
    std::vector<ValueRead> reads(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const TFieldType type = target.FieldDefs()[i].DataType;
        switch (storageKind(type)) {
        case StorageKind::Int: reads[size_t(i)] = ValueRead::Int; break;
        case StorageKind::Scaled: reads[size_t(i)] = ValueRead::Scaled; break;
        case StorageKind::Real: reads[size_t(i)] = isDateTimeType(type) ? ValueRead::Date : ValueRead::Real; break;
        case StorageKind::Text: reads[size_t(i)] = ValueRead::Text; break;
        case StorageKind::Binary: reads[size_t(i)] = ValueRead::Binary; break;
        }
    }
    std::vector<RepeatedTexts> texts(std::count(reads.begin(), reads.end(), ValueRead::Text));
    std::vector<RepeatedTexts*> textOf(static_cast<size_t>(n), nullptr);
    for (size_t i = 0, t = 0; i < reads.size(); ++i)
        if (reads[i] == ValueRead::Text) textOf[i] = &texts[t++];
    std::vector<RowValue> values(static_cast<size_t>(n));
    int64_t bytes = 0;
    const auto count = [&](int64_t more) {
        bytes += more;
        if (maxBytes > 0 && bytes > maxBytes)
            throw ERowsTooLarge(QStringLiteral("查询结果过大，已被取消。"));
    };
    size_t added = 0;
    while (cursor.next()) {
        if (maxBytes > 0) count(8 * int64_t(n) + 8);
        cursor.readRow(reads, values);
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
                    if (v.utf8) {
                        if (maxBytes > 0) count(v.utf8->size());
                        target.appendText(i, textOf[size_t(i)]->decode(*v.utf8));
                    } else {
                        if (maxBytes > 0) count(2 * v.text.size());
                        target.appendText(i, std::move(v.text));
                    }
                    break;
                case ValueRead::Binary:
                    if (maxBytes > 0) count(v.bytes.size());
                    target.appendBinary(i, std::move(v.bytes));
                    break;
                }
            }
        } catch (...) {
            target.abandonRow(); // the rows before stay whole
            throw;
        }
        ++added;
    }
    return added;
}

std::shared_ptr<Recordset> loadRecordset(Cursor& cursor, size_t expectedRows)
{
    auto rs = std::make_shared<Recordset>(fieldDefsOf(cursor));
    if (expectedRows) rs->reserve(expectedRows);
    appendRows(cursor, *rs);
    return rs;
}

} // namespace orvia::db
