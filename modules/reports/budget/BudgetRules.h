#pragma once
// What the budget reports' rules share: the number a sequence drew written
// with the prefix of its kind ("N", "RN", "COL"), and the report's
// calculation levels dropped after a change of its items, columns or cells.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::budget {

// The current row's field, holding the drawn number, becomes prefix + number.
void PrefixDrawnNumber(TDataSet& row, const QString& field, const QString& prefix);
// Deletes the report's TAF350 rows (queued in the connection's open transaction).
void DropReportLevels(TADOConnection& connection, const QString& reportNo);
// Deletes what a report holds (items, columns, cell formulas, manual figures
// and their bills, companies, levels) and its sub-reports' links to it, in
// the connection's open transaction.
void DeleteReportContents(TADOConnection& connection, const QString& reportNo);

} // namespace orvia::modules::budget
