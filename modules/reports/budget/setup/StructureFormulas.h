#pragma once
// Which formula gives each cell of a report's structure its value, and the
// writes of the structure window's formula actions. A cell (item × column)
// takes the row formula of its item, the column formula of its column or a
// formula of its own; its mark (TAF222.ExpressionsMark) pins the choice:
// 0 own formula, 1 row, 2 column, 3 entered by hand, 4 none; no mark lets
// the column formula go before the row formula before the own one.
//
// Every write runs in one transaction and drops the report's calculation
// levels with it, so the next run orders the cells afresh.

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace orvia::modules::budget {

struct FormulaEditResult;

struct CellSource {
    QString item, column;
    QString rowExp, colExp, cellExp;
    bool hasCellRow = false;
    QString mark; // as text; empty without a cell row or without a mark
};

// "列公式", "行公式", "单元格公式", "录入数据" or blank.
QString CellKindText(const CellSource* cell);

enum class ShownFormula { None, Column, Row, Cell };
// The formula the text below the grid shows for the clicked cell.
ShownFormula ShownFormulaOf(const CellSource* cell);

class TStructureFormulas {
public:
    explicit TStructureFormulas(TADOConnection& connection) : m_connection(connection) {}

    // Every cell of the report's items and columns, by item and column.
    void Load(const QString& reportNo);
    const CellSource* Cell(const QString& item, const QString& column) const;
    const std::vector<CellSource>& Cells() const { return m_cells; }
    const QString& ReportNo() const { return m_report; }

    // The item's row formula, the column's formula or the cell's own, each
    // keeping the marks of the cells around it consistent. `manual` passes
    // "DNP16" for the marks (the editor's 录入数据 box).
    void SetRowFormula(const QString& item, const QString& formula, bool manual);
    void SetColumnFormula(const QString& column, const QString& formula, bool manual);
    // By the editor's boxes: own formula (mark 0, or 4 when empty), row (1), column (2), entered (3).
    void SetCellFormula(const QString& item, const QString& column, const FormulaEditResult& result);
    // Pasting: the formula stored, and, when it is not empty, the cells that would hide it removed.
    void PasteRowFormula(const QString& item, const QString& formula);
    void PasteColumnFormula(const QString& column, const QString& formula);
    // A copied cell formula stored as the target cell's own.
    void PasteCellFormula(const QString& item, const QString& column, const QString& formula);

private:
    // The statements of UpdateFormulaMarks for the cells of the item (row case) or of the column.
    void updateMarks(const QString& item, const QString& column, const QString& formula);
    void writeCell(const QString& item, const QString& column, const std::optional<QString>& expression, int mark);
    std::vector<const CellSource*> scope(const QString& item, const QString& column) const;
    // The cells a new formula gives a pinning row of their own.
    int pinnedCells(const QString& item, const QString& column, const QString& formula) const;
    void reserveOrigins(int count);
    Variant nextOrigin();
    std::vector<Variant> m_origins;

    TADOConnection& m_connection;
    QString m_report;
    std::vector<CellSource> m_cells;
    // A cell's place: its item's first cell plus its column's index.
    QHash<QString, int> m_itemAt, m_columnAt;
    int m_columnCount = 0;
};

} // namespace orvia::modules::budget
