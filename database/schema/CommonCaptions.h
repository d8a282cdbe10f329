#pragma once
// The captions of field names that mean the same wherever they stand (BlNo,
// ComNo, Memo, …), the data dictionary's fall-back for a column that carries
// no caption of its own.

#include <QString>

namespace orvia::schema {

// The shared caption of a field name (any letter case); empty when it has none.
QString commonCaption(QStringView field);

} // namespace orvia::schema
