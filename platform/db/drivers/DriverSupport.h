#pragma once
// Pieces both drivers share: the text form of date-times, and the link from a
// statement back to the connection that must learn of its failures.

#include "platform/core/DateTime.h"
#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::db {

// 'YYYY-MM-DD HH:MM:SS.SSS', the form dates are stored in on SQLite and sent in to
// PostgreSQL; it sorts and compares as text in date order.
QString isoDateTimeText(const DateTime& value);
// Reads that form, a date alone, or PostgreSQL's timestamp output; false when the
// text is no date.
bool parseIsoDateTime(const QString& text, DateTime& out);
bool parseIsoDateTime(const char* text, int length, DateTime& out);

// Cursor::readRow through the getters of a cursor class; a driver's final cursor
// class passes itself, so that the getters are called directly.
template <class C>
void readRowThrough(const C& cursor, std::span<const ValueRead> reads, std::span<RowValue> out)
{
    for (size_t i = 0; i < reads.size(); ++i) {
        RowValue& v = out[i];
        const int col = int(i);
        v.null = cursor.isNull(col);
        if (v.null) continue;
        switch (reads[i]) {
        case ValueRead::Int: v.i = cursor.getInt64(col); break;
        case ValueRead::Scaled: v.i = cursor.getCurrency(col).scaled(); break;
        case ValueRead::Real: v.d = cursor.getDouble(col); break;
        case ValueRead::Date: v.d = cursor.getDateTime(col).serial(); break;
        case ValueRead::Text:
            v.utf8 = cursor.getUtf8(col);
            if (!v.utf8) v.text = cursor.getString(col);
            break;
        case ValueRead::Binary: v.bytes = cursor.getBytes(col); break;
        }
    }
}

// Field type of a declared column type ("VARCHAR(20)", "MONEY", "DECIMAL(18,4)" ...),
// with the size of a bounded text type; ftUnknown for an empty declaration.
TFieldType fieldTypeOfDeclaration(const QString& declaration, int* size);

} // namespace orvia::db
