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
    enum class Read : uint8_t { Int, Scaled, Real, Date, Text, Binary };
    std::vector<Read> reads(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const TFieldType type = target.FieldDefs()[i].DataType;
        switch (storageKind(type)) {
        case StorageKind::Int: reads[size_t(i)] = Read::Int; break;
        case StorageKind::Scaled: reads[size_t(i)] = Read::Scaled; break;
        case StorageKind::Real: reads[size_t(i)] = isDateTimeType(type) ? Read::Date : Read::Real; break;
        case StorageKind::Text: reads[size_t(i)] = Read::Text; break;
        case StorageKind::Binary: reads[size_t(i)] = Read::Binary; break;
        }
    }
    std::vector<RepeatedTexts> texts(std::count(reads.begin(), reads.end(), Read::Text));
    std::vector<RepeatedTexts*> textOf(static_cast<size_t>(n), nullptr);
    for (size_t i = 0, t = 0; i < reads.size(); ++i)
        if (reads[i] == Read::Text) textOf[i] = &texts[t++];
    int64_t bytes = 0;
    const auto count = [&](int64_t more) {
        bytes += more;
        if (maxBytes > 0 && bytes > maxBytes)
            throw ERowsTooLarge(QStringLiteral("查询结果过大，已被取消。"));
    };
    const auto text = [&](int i) {
        const auto utf8 = cursor.getUtf8(i);
        if (maxBytes > 0) count(utf8 ? utf8->size() : 2 * cursor.getString(i).size());
        return utf8 ? textOf[size_t(i)]->decode(*utf8) : cursor.getString(i);
    };
    size_t added = 0;
    while (cursor.next()) {
        if (maxBytes > 0) count(8 * int64_t(n) + 8);
        target.beginRow(); // each value is appended once, in column order
        try {
            for (int i = 0; i < n; ++i) {
                if (cursor.isNull(i)) {
                    target.appendNull(i);
                    continue;
                }
                switch (reads[size_t(i)]) {
                case Read::Int: target.appendInt(i, cursor.getInt64(i)); break;
                case Read::Scaled: target.appendCurrency(i, cursor.getCurrency(i)); break;
                case Read::Real: target.appendReal(i, cursor.getDouble(i)); break;
                case Read::Date: target.appendDateTime(i, cursor.getDateTime(i)); break;
                case Read::Text: target.appendText(i, text(i)); break;
                case Read::Binary: {
                    QByteArray value = cursor.getBytes(i);
                    if (maxBytes > 0) count(value.size());
                    target.appendBinary(i, std::move(value));
                    break;
                }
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
