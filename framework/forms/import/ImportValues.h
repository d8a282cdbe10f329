#pragma once
// What the imports share: the account set's schema, against which table and
// column names read from data are checked, and a cell's text read as a value
// of the column it fills.

#include "database/schema/Schema.h"
#include "database/schema/SchemaCatalogue.h"
#include "platform/core/Variant.h"

namespace orvia {

const schema::SchemaCatalogue& importCatalogue();

// The text as a value of the column's kind; false when it is none (a date
// that is no date, "1.5" for a whole number, "x" for a mark).
bool importValue(const QString& text, schema::ValueKind kind, Variant& out);

} // namespace orvia
