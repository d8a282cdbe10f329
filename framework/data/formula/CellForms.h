#pragma once
// Row, column and cell formulas of a report written for one cell, and the
// operands of a formula in that form read back:
//
//     row RN003 "RN001+RN002*2", column COL2  ->  CELL[RN001|COL2]+CELL[RN002|COL2]*2
//     row RN001 "SUM[RN001]"                  ->  CELL[RN002|COL1]+CELL[RN003|COL1] (its children)
//     column COL3 "ADDUP[COL1]", row RN005    ->  CELL[RN005|COL1]+PIRC[RN005|COL3]
//
// Row and column numbers are matched whole ("RN1" is not part of "RN12").

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::formula {

// The rows of a report in the order they are read, with their parents, and its columns.
class ReportShape {
public:
    void AddRow(const QString& row, const QString& parent);
    void AddColumn(const QString& column) { m_columns.insert(column); }
    bool HasRow(const QString& row) const { return m_rows.contains(row); }
    bool HasColumn(const QString& column) const { return m_columns.contains(column); }
    const QStringList& ChildrenOf(const QString& row) const;

private:
    QSet<QString> m_rows;
    QSet<QString> m_columns;
    QHash<QString, QStringList> m_children;
};

QString RowFormulaForCell(const QString& formula, const QString& column, const ReportShape& shape);
QString ColumnFormulaForCell(const QString& formula, const QString& row, const QString& column, const ReportShape& shape);
QString CellFormulaForCell(const QString& formula, const ReportShape& shape);

// An operand of a formula in cell form.
struct FormulaOperand {
    enum Kind { Empty, Number, Cell, PreviousPeriod, Call, Other };
    Kind kind = Empty;
    QString row;    // Cell and PreviousPeriod
    QString column; // Cell and PreviousPeriod
    QString code;   // Call: the function code
    QString items;  // Call: the text inside the brackets
    bool operator==(const FormulaOperand&) const = default;
};

// Blanks are dropped; a text without "[" is a number or nothing else.
FormulaOperand ReadOperand(const QString& operand);

} // namespace orvia::formula
