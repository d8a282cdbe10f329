/*
 * Gathers a report's cells with the formula that applies to each, then sorts them so that a cell's
 * figure can be worked out from those before it. BuildCellList settles which of the competing row,
 * column and cell formulas a cell gets; OrderCellsByPriority then tests the stored levels against
 * those formulas and calls ComputeLevels when they fail. Both find cells through the list's index
 * from row and column to position. Levels follow from the formulas, so the list must be complete
 * before it is ordered.
 */
#include "framework/data/formula/ReportCells.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/formula/CellForms.h"
#include "framework/data/formula/FormulaLexer.h"
#include "platform/db/Field.h"

#include <QSet>
#include <algorithm>

namespace orvia::formula {

namespace {

// The separator keeps apart pairs that would run together: "A1" with "2" and "A" with "12" give
// different keys. CellsReadBy hands out such keys and its callers split them at the first
// separator.
QString key(const QString& row, const QString& column) { return row + u'\x1f' + column; }

// The column of a formula with none is the one column of a statement.
QString columnOf(const QString& stored) { return stored.isEmpty() ? QStringLiteral("COL1") : stored; }

} // namespace

void ReportCellList::Add(ReportCell cell)
{
    // The key is built before the cell is moved from. A second cell with the same row and column
    // stays in the list, but the index then points to the later one.
    m_index.insert(key(cell.row, cell.column), int(m_cells.size()));
    m_cells.push_back(std::move(cell));
}

int ReportCellList::IndexOf(const QString& row, const QString& column) const { return m_index.value(key(row, column), -1); }

void ReportCellList::OrderByLevel()
{
    std::stable_sort(m_cells.begin(), m_cells.end(), [](const ReportCell& a, const ReportCell& b) { return a.level < b.level; });
    // The sort moved the cells, so the old positions would lead IndexOf to the wrong ones. Cells
    // of one level keep their order, as the sort is stable.
    m_index.clear();
    for (int i = 0; i < int(m_cells.size()); ++i) m_index.insert(key(m_cells[size_t(i)].row, m_cells[size_t(i)].column), i);
}

QStringList CellsReadBy(const QString& formula)
{
    QStringList out;
    for (const FormulaToken& t : SplitNormalised(formula)) {
        if (!t.isOperand()) continue;
        const FormulaOperand o = ReadOperand(t.text);
        // Previous-period references are another kind of operand and are left out, so a cell may
        // read its own earlier figure without closing a loop. Cells of other reports can be named
        // here; callers drop those when IndexOf gives -1.
        if (o.kind == FormulaOperand::Cell) out << key(o.row, o.column);
    }
    return out;
}

ReportCellList BuildCellList(TADOConnection& connection, const QString& report)
{
    const bills::SqlArgs args = {{QStringLiteral("R"), report}};
    // The report's rows in the order they are read, and its columns.
    ReportShape shape;
    struct Row {
        QString no;
        QString formula;
    };
    std::vector<Row> rows;
    auto r = bills::openRows(connection,
                             QStringLiteral("SELECT ReportProjNo, ParentNo, ProjExpressions FROM TAF221 WHERE ReportNo = :R "
                                            "ORDER BY ListSn, ID"),
                             args);
    for (r->First(); !r->Eof(); r->Next()) {
        rows.push_back({r->Fields(0).AsString(), r->Fields(2).AsString()});
        shape.AddRow(r->Fields(0).AsString(), r->Fields(1).AsString().trimmed());
    }
    struct Column {
        QString no;
        QString formula;
    };
    std::vector<Column> columns;
    auto c = bills::openRows(connection,
                             QStringLiteral("SELECT ReportColumnNo, ColumnExpressions FROM TAF230 WHERE AscrReportNo = :R ORDER BY ListSn, ID"),
                             args);
    for (c->First(); !c->Eof(); c->Next()) {
        columns.push_back({c->Fields(0).AsString(), c->Fields(1).AsString()});
        shape.AddColumn(c->Fields(0).AsString());
    }

    ReportCellList cells;
    for (const Row& row : rows) {
        if (columns.empty()) cells.Add({row.no, QString(), row.formula});
        // The row's formula goes in as a starting value, which the steps below replace where
        // another formula applies.
        for (const Column& col : columns) cells.Add({row.no, col.no, row.formula});
    }
    auto items = bills::openRows(connection, QStringLiteral("SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = :R ORDER BY ListSn, ID"), args);
    for (items->First(); !items->Eof(); items->Next()) cells.Add({items->Fields(0).AsString(), QStringLiteral("COL1"), QString()});

    // The marks and cell formulas of the report's cells; a cell without a
    // row here takes its column's formula when there is one, else its row's.
    QHash<QString, int> marks;
    auto f = bills::openRows(connection,
                             QStringLiteral("SELECT ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark FROM TAF222 WHERE "
                                            "ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R) OR "
                                            "ReportProjNo IN (SELECT ReportProjNo FROM TAC028 WHERE TemplateNo = :R) ORDER BY ID"),
                             args);
    for (f->First(); !f->Eof(); f->Next()) {
        const QString row = f->Fields(0).AsString(), column = columnOf(f->Fields(1).AsString());
        const int mark = f->Fields(3).IsNull() ? 0 : f->Fields(3).AsInteger();
        marks.insert(key(row, column), mark);
        const int at = cells.IndexOf(row, column);
        // Marks 0 and 3 select the cell's own formula, and a null mark counts as 0. Other marks
        // are still recorded above, because they steer the row and column formulas further down.
        if (at >= 0 && (mark == 0 || mark == 3)) cells.Cells()[size_t(at)].formula = CellFormulaForCell(f->Fields(2).AsString(), shape);
    }
    const auto markIs = [&](const ReportCell& cell, int mark) {
        const auto it = marks.constFind(key(cell.row, cell.column));
        return it == marks.cend() || *it == mark;
    };
    // Empty formulas stay out, or a column without one would wipe the formula its cells got from
    // their row.
    QHash<QString, QString> rowFormulas, columnFormulas;
    for (const Row& row : rows)
        if (!row.formula.isEmpty()) rowFormulas.insert(row.no, row.formula);
    for (const Column& col : columns)
        if (!col.formula.isEmpty()) columnFormulas.insert(col.no, col.formula);
    // The column step runs second and so wins for an unmarked cell, which passes both tests. With
    // both formulas present, mark 1 ends with the row's, mark 2 with the column's, and marks 0 and
    // 3 keep the one set above.
    for (ReportCell& cell : cells.Cells()) {
        if (const auto it = rowFormulas.constFind(cell.row); it != rowFormulas.cend() && markIs(cell, 1))
            cell.formula = RowFormulaForCell(*it, cell.column, shape);
        if (const auto it = columnFormulas.constFind(cell.column); it != columnFormulas.cend() && markIs(cell, 2))
            cell.formula = ColumnFormulaForCell(*it, cell.row, cell.column, shape);
    }
    return cells;
}

// A cell that reads nothing in the list gets level 1, any other one more than the highest level it
// reads. If A reads B and C, and C reads B, then B gets 1, C 2 and A 3. A loop raises with the
// levels partly filled in.
void ComputeLevels(ReportCellList& list, const std::function<QString(const ReportCell&)>& describe)
{
    std::vector<ReportCell>& cells = list.Cells();
    std::vector<std::vector<int>> reads(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i].level = 0;
        for (const QString& k : CellsReadBy(cells[i].formula)) {
            const qsizetype bar = k.indexOf(u'\x1f');
            const int at = list.IndexOf(k.left(bar), k.mid(bar + 1));
            if (at >= 0) reads[i].push_back(at);
        }
    }
    // Depth first with a stack of (cell, next reference); a cell met again
    // while it is on the stack closes a loop.
    std::vector<char> onStack(cells.size(), 0);
    std::vector<std::pair<int, size_t>> stack;
    for (size_t start = 0; start < cells.size(); ++start) {
        if (cells[start].level) continue;
        stack.push_back({int(start), 0});
        onStack[start] = 1;
        while (!stack.empty()) {
            // Both names refer into the top stack entry, so next is advanced before a push and
            // neither is used after it, as push_back can move the entries.
            auto& [at, next] = stack.back();
            if (next < reads[size_t(at)].size()) {
                const int dep = reads[size_t(at)][next++];
                if (cells[size_t(dep)].level) continue;
                if (onStack[size_t(dep)]) {
                    QStringList chain;
                    bool inLoop = false;
                    for (const auto& [cell, _] : stack) {
                        // Cells below dep on the stack merely lead to the loop and stay out of the
                        // chain. A cell that reads itself gives a chain of one.
                        inLoop = inLoop || cell == dep;
                        if (inLoop) chain << cells[size_t(cell)].row + u'|' + cells[size_t(cell)].column;
                    }
                    throw ECellCycle(describe(cells[size_t(dep)]) + QStringLiteral("存在相互调用的公式，请检查公式设置!"), chain);
                }
                onStack[size_t(dep)] = 1;
                stack.push_back({dep, 0});
                continue;
            }
            int level = 1;
            for (int dep : reads[size_t(at)]) level = std::max(level, cells[size_t(dep)].level + 1);
            cells[size_t(at)].level = level;
            onStack[size_t(at)] = 0;
            stack.pop_back();
        }
    }
}

void OrderCellsByPriority(TADOConnection& connection, ReportCellList& list, const QString& report)
{
    const bills::SqlArgs args = {{QStringLiteral("R"), report}};
    QHash<QString, int> stored;
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT ReportProjNo, ReportColNo, CalcPriGrade FROM TAF350 WHERE ReportNo = :R"), args);
    for (rows->First(); !rows->Eof(); rows->Next())
        stored.insert(key(rows->Fields(0).AsString(), rows->Fields(1).AsString()), rows->Fields(2).AsInteger());
    rows.reset();

    // The stored levels hold when they are those of exactly these cells and
    // every cell comes after the cells it reads.
    std::vector<ReportCell>& cells = list.Cells();
    // Equal counts plus a stored level for each cell show that the sets match; the count alone
    // would miss one cell swapped for another.
    bool holds = !stored.isEmpty() && stored.size() == qsizetype(cells.size());
    for (size_t i = 0; holds && i < cells.size(); ++i) {
        const auto it = stored.constFind(key(cells[i].row, cells[i].column));
        holds = it != stored.cend() && *it > 0;
        if (holds) cells[i].level = *it;
    }
    for (size_t i = 0; holds && i < cells.size(); ++i)
        for (const QString& k : CellsReadBy(cells[i].formula)) {
            const qsizetype bar = k.indexOf(u'\x1f');
            const int at = list.IndexOf(k.left(bar), k.mid(bar + 1));
            // Equal levels fail too: a cell at level 2 that reads another at level 2 could be
            // sorted ahead of it. Levels higher than needed pass, as the order still holds.
            if (at >= 0 && cells[size_t(at)].level >= cells[i].level) holds = false;
        }
    if (!holds) {
        // Runs before the transaction starts, so a loop raises with the stored levels untouched.
        // It also resets any levels copied in by the failed check.
        ComputeLevels(list, [&](const ReportCell& c) { return DescribeCell(connection, c.row, c.column); });
        connection.BeginTrans();
        try {
            bills::execute(connection, QStringLiteral("DELETE FROM TAF350 WHERE ReportNo = :R"), args);
            for (const ReportCell& c : cells)
                bills::execute(connection,
                               QStringLiteral("INSERT INTO TAF350 (ReportNo, ReportProjNo, ReportColNo, CalcPriGrade) VALUES (:R, :P, :C, :G)"),
                               {{QStringLiteral("R"), report}, {QStringLiteral("P"), c.row}, {QStringLiteral("C"), c.column},
                                {QStringLiteral("G"), c.level}});
            connection.CommitTrans();
        } catch (...) {
            connection.RollbackTrans();
            throw;
        }
    }
    list.OrderByLevel();
}

// With no stored rows left, the next OrderCellsByPriority computes the levels afresh.
void DeletePriorities(TADOConnection& connection, const QString& report)
{
    bills::execute(connection, QStringLiteral("DELETE FROM TAF350 WHERE ReportNo = :R"), {{QStringLiteral("R"), report}});
}

QString DescribeCell(TADOConnection& connection, const QString& row, const QString& column)
{
    auto r = bills::openRows(connection,
                             QStringLiteral("SELECT ReportProjName FROM TAF221 WHERE ReportProjNo = :P UNION ALL "
                                            "SELECT ReportProjName FROM TAC028 WHERE ReportProjNo = :P"),
                             {{QStringLiteral("P"), row}});
    const QString rowName = r->Eof() ? QString() : r->Fields(0).AsString().trimmed();
    auto c = bills::openRows(connection, QStringLiteral("SELECT ReportColumnNm FROM TAF230 WHERE ReportColumnNo = :C"),
                             {{QStringLiteral("C"), column}});
    const QString columnName = c->Eof() ? QString() : c->Fields(0).AsString().trimmed();
    // Both names go in with one arg call, so a percent sign and digit inside the row name isn't
    // taken for a placeholder.
    return QStringLiteral("单元格(%1,%2)").arg(rowName, columnName);
}

} // namespace orvia::formula
