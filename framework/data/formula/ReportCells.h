#pragma once
// The cells of a report with their formulas in cell form, and the levels
// they are calculated in: a cell comes after every cell of the report it
// reads. The levels are kept in TAF350; a run that finds them no longer
// matching the cells (a cell added, a formula changed without the levels
// deleted) computes them again.
//
//     ReportCellList cells = BuildCellList(conn, "R1");
//     OrderCellsByPriority(conn, cells, "R1");   // raises ECellCycle for formulas that read each other

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::formula {

struct ReportCell {
    QString row;
    QString column;
    QString formula; // in cell form; empty: none
    int level = 0;   // 0: not computed
    bool operator==(const ReportCell&) const = default;
};

class ReportCellList {
public:
    void Add(ReportCell cell);
    std::vector<ReportCell>& Cells() { return m_cells; }
    const std::vector<ReportCell>& Cells() const { return m_cells; }
    // The position of a cell; -1 when the report has no such cell.
    int IndexOf(const QString& row, const QString& column) const;
    void OrderByLevel();

private:
    std::vector<ReportCell> m_cells;
    QHash<QString, int> m_index;
};

// Formulas that read each other: the message names the first cell met again.
class ECellCycle : public Exception {
public:
    ECellCycle(const QString& message, QStringList chain) : Exception(message), Chain(std::move(chain)) {}
    QStringList Chain; // the cells of the loop, "row|column", from the one met again
};

ReportCellList BuildCellList(TADOConnection& connection, const QString& report);
// The levels of every cell, from TAF350 when they still hold, else computed
// and stored in one transaction; the list ends ordered by level.
void OrderCellsByPriority(TADOConnection& connection, ReportCellList& cells, const QString& report);
// Computes the levels of the list (an explicit stack: chains of any depth).
void ComputeLevels(ReportCellList& cells, const std::function<QString(const ReportCell&)>& describe);
void DeletePriorities(TADOConnection& connection, const QString& report);
// "单元格(" + row name + "," + column name + ")".
QString DescribeCell(TADOConnection& connection, const QString& row, const QString& column);

// The cells of the report a formula reads (its CELL references).
QStringList CellsReadBy(const QString& formula);

} // namespace orvia::formula
