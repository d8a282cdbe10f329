#pragma once
// Routines over the rows of a form's dataset: a new record with chosen values of
// another, and the sum of a field.

#include "platform/core/Variant.h"

#include <QString>

namespace orvia {

class TDataSet;

// Appends a record to `target` (an edit or insert in progress is cancelled) and
// copies into it, by name, the fields of the comma list that `source` has and
// holds a value in; read-only target fields are opened for it. Not posted. The
// target's after-scroll handlers stay quiet meanwhile.
void AppendRecordFrom(TDataSet& target, TDataSet& source, const QString& fieldList);

// The sum of the field over all rows, nulls counting as 0 (1, null, 2 sum to 3);
// 0 for an empty dataset. The current row stays.
Variant GetFieldSum(TDataSet& dataSet, const QString& fieldName);

} // namespace orvia
