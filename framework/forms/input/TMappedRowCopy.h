#pragma once
// Rows of one dataset copied into another through a field map: the map is a
// comma list of "target=source" pairs. A target that is browsing gets a new
// row for each source row (one already inserting takes the first row itself);
// only the mapped fields whose value differs are set, read-only ones too, and
// each row is posted.

#include <QString>

namespace orvia {

class TDataSet;

void CopyMappedRows(TDataSet& source, TDataSet& target, const QString& fieldMap);

} // namespace orvia
