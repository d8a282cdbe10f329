#pragma once
// The columns of every report form's grid, kept between runs so that a form
// shows its columns before the first query. One file in the user's cache
// folder, "ReportCol.data": an XML document with one element per form
// class, its fields in order, and the MD5 digest of its own text (written
// with an empty "Check") so that a damaged or edited file is ignored.

#include <QString>

namespace orvia {

class TDataSet;

// Rebuilds the dataset's fields from the cache and opens it empty; true only
// for a grouped report's layout (ID, totalsum, YearMonth, YearMonthNo and
// RcdFlg among the fields).
bool LoadCachedFieldDefs(const QString& formClassName, TDataSet& dataSet);
// Stores the dataset's fields under the form class; the other classes stay
// while the file passes its check. Failures leave the cache as it was.
void SaveCachedFieldDefs(const QString& formClassName, const TDataSet& dataSet);
QString ReportColumnCacheFile();

} // namespace orvia
