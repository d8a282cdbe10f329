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

// Field type of a declared column type ("VARCHAR(20)", "MONEY", "DECIMAL(18,4)" ...),
// with the size of a bounded text type; ftUnknown for an empty declaration.
TFieldType fieldTypeOfDeclaration(const QString& declaration, int* size);

} // namespace orvia::db
