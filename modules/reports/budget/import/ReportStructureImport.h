#pragma once
// A report's structure from a sheet: the first column's values are the
// items, the other columns the report's columns, named by the sheet's
// header. The header is the first row and the rows right below it whose
// first cell is empty; a top cell merged over several columns (its other
// cells empty, named "F" + position) heads each of them, so the columns
// read "预算|本月", "预算|累计". A row further down with an empty first cell
// is an item like any other.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {
class TADOConnection;
class TDataSet;
}

namespace orvia::modules::budget {

struct ReportStructure {
    // One label per sheet column (the first one's too).
    QStringList labels;
    // The data rows, one text per sheet column.
    std::vector<QStringList> rows;
    int headerRows = 0;
};

ReportStructure ReadReportStructure(TDataSet& sheet);

// Writes the items (first column of the rows) and the columns (the labels
// after the first) of the report in one transaction, after removing what
// the report had when `replace`: its items, columns, cell formulas, manual
// figures and their bills, companies and levels, and its sub-reports' links.
// A failure leaves everything as it was and is raised.
void ImportReportStructure(TADOConnection& connection, const QString& report, const ReportStructure& structure, bool replace);
bool ReportHasItems(TADOConnection& connection, const QString& report);

// Appends items of the names after the report's last place, numbered from the
// one item sequence; a name the report holds or the list repeats writes
// nothing and answers false.
bool AppendReportItems(TADOConnection& connection, const QString& report, const QStringList& names);

} // namespace orvia::modules::budget
