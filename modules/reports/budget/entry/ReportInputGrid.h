#pragma once
// The figures of a budget report laid out for viewing: its items in tree
// order as rows, and value columns per report column for one company and
// one month ("COL1Single"), per company of one month ("01_COL1", titled
// "company|column") or per month of one company ("2026年03月_COL1", titled
// "month|column"). Figures come from the manual report data of the report.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvia {
class TADOConnection;
class TDataSet;
}

namespace orvia::modules::budget {

struct InputGridUnits {
    // Companies (number, name) and months (first days) to show.
    std::vector<std::pair<QString, QString>> companies;
    QList<QDate> months;
};

// The report's columns (number, name) in their order.
std::vector<std::pair<QString, QString>> ReportColumns(TADOConnection& connection, const QString& report);
void BuildInputGrid(TADOConnection& connection, TDataSet& grid, const QString& report, const InputGridUnits& units);
// The report column a value field of the grid shows.
QString ColumnOfField(const QString& field);
QString MonthTitle(const QDate& month);

// Deletes the figures of the column for the companies from the first month to
// the last (first days), then the bills of those left without figures; one transaction.
void DeleteColumnFigures(TADOConnection& connection, const QString& report, const QString& column, const QStringList& companies,
                         const QDate& from, const QDate& to);

} // namespace orvia::modules::budget
