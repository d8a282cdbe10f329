#pragma once
// Routines over the rows of a form's dataset: a new record with chosen values of
// another, the sum of a field, one value written down a column, and the rows of
// a table appended by their keys.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>

namespace orvia {

class TCustomADODataSet;
class TDataSet;

// Appends a record to `target` (an edit or insert in progress is cancelled) and
// copies into it, by name, the fields of the comma list that `source` has and
// holds a value in; read-only target fields are opened for it. Not posted. The
// target's after-scroll handlers stay quiet meanwhile.
void AppendRecordFrom(TDataSet& target, TDataSet& source, const QString& fieldList);

// The sum of the field over all rows, nulls counting as 0 (1, null, 2 sum to 3);
// 0 for an empty dataset. The current row stays.
Variant GetFieldSum(TDataSet& dataSet, const QString& fieldName);

// Writes the current row's value of the field into that field of every row
// from the current one to the last (with `onlyEmpty` only where it is null);
// the field's change handlers stay quiet unless `keepEvents`. The current row
// stays. Nothing happens when the dataset is closed or lacks the field.
void FillColumnValue(TDataSet& dataSet, const QString& fieldName, bool onlyEmpty, bool keepEvents);

// Appends to the dataset every row of the table whose key field is one of
// the keys (read on the dataset's connection, DBConn when it has none),
// copying the fields of the same names, read-only ones too. The dataset's
// sort is set again afterwards, so that the rows take their sorted places.
// No keys, nothing is read. Table and field must be plain names.
void AppendRecordsWhereIn(const QStringList& keys, const QString& table, TCustomADODataSet& dataSet,
                          const QString& keyField);

} // namespace orvia
