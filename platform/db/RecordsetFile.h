#pragma once
// Saving and loading recordsets: our binary form (see RecordsetFormat.md
// beside this file) and an XML form. Both keep the field definitions, the
// base table and column of each field, the values, the original values and
// the status of every row, pending deletions included.

#include "platform/db/DataSet.h"
#include "platform/db/Recordset.h"

#include <QByteArray>
#include <memory>

namespace orvia {

QByteArray saveRecordset(const Recordset& rs, TPersistFormat format = TPersistFormat::Binary);
// Reads either form (told apart by the first bytes). Raises EFormatError with
// a clear message for bytes that are not a complete recordset.
std::shared_ptr<Recordset> loadRecordset(const QByteArray& bytes);

// Whether the bytes are a recordset in the binary format (they start with its mark).
bool isBinaryRecordset(const QByteArray& bytes);

} // namespace orvia
