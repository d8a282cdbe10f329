/*
 * Keeps a report's formulas as a grid of items by columns and decides for each cell whether the
 * column's, the row's or its own formula applies. Load crosses the item and column rows and lays
 * the stored cell rows over them; the lookups then work on that memory. Writers consult the loaded
 * grid, draw needed numbers first, write in one transaction and load again after the commit. Load
 * must therefore run before any writer, as it also sets the report number they use.
 */
#include "modules/reports/budget/setup/StructureFormulas.h"

#include "modules/reports/budget/BudgetRules.h"
#include "modules/reports/budget/BudgetWindows.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
// Tests the mark against a set of single characters, where a space stands for an empty mark: " 03"
// accepts no mark, "0" or "3".
bool markIs(const CellSource& c, const char* marks)
{
    for (const char* m = marks; *m; ++m)
        if (*m == ' ' ? c.mark.isEmpty() : c.mark == QChar::fromLatin1(*m)) return true;
    return false;
}
// Serves two purposes: the expression stored in a cell set to manual entry, and a non-blank value
// that keeps updateMarks and pinnedCells out of their removal branch when a whole row or column is
// set to manual.
const QString Manual = QStringLiteral("DNP16");

} // namespace

// The order of the tests settles unmarked cells: column before row before the cell's own formula.
// With both a column and a row formula, no mark gives Column and mark 1 gives Row. Mark 4 matches
// none of the sets, so such a cell shows nothing even when formulas exist.
ShownFormula ShownFormulaOf(const CellSource* cell)
{
    if (!cell) return ShownFormula::None;
    if (!cell->colExp.trimmed().isEmpty() && markIs(*cell, " 2")) return ShownFormula::Column;
    if (!cell->rowExp.trimmed().isEmpty() && markIs(*cell, " 1")) return ShownFormula::Row;
    if (!cell->cellExp.trimmed().isEmpty() && markIs(*cell, " 03")) return ShownFormula::Cell;
    return ShownFormula::None;
}

QString CellKindText(const CellSource* cell)
{
    switch (ShownFormulaOf(cell)) {
    case ShownFormula::Column:
        return QStringLiteral("列公式");
    case ShownFormula::Row:
        return QStringLiteral("行公式");
    case ShownFormula::Cell:
        // The cell is not null here, since a null cell yields None above.
        return cell->mark == u"3" ? QStringLiteral("录入数据") : QStringLiteral("单元格公式");
    case ShownFormula::None:
        break;
    }
    return {};
}

// Replaces the whole grid, so pointers obtained earlier from Cell or scope are no longer valid
// afterwards.
void TStructureFormulas::Load(const QString& reportNo)
{
    m_report = reportNo.trimmed();
    m_cells.clear();
    m_itemAt.clear();
    m_columnAt.clear();
    // Items, columns and cells read apart and crossed here: one row each instead of one per cell.
    const bills::SqlArgs report{{field("R"), Variant(m_report)}};
    std::vector<std::pair<QString, QString>> items, columns;
    auto i = bills::openRows(m_connection, QStringLiteral("SELECT ReportProjNo, ProjExpressions FROM TAF221 WHERE ReportNo = :R"), report);
    for (i->First(); !i->Eof(); i->Next()) items.emplace_back(i->Fields(0).AsString().trimmed(), i->Fields(1).AsString());
    auto c = bills::openRows(m_connection, QStringLiteral("SELECT ReportColumnNo, ColumnExpressions FROM TAF230 WHERE AscrReportNo = :R"), report);
    for (c->First(); !c->Eof(); c->Next()) columns.emplace_back(c->Fields(0).AsString().trimmed(), c->Fields(1).AsString());
    m_cells.reserve(items.size() * columns.size());
    // Columns map to their position within a row and items, below, to the index of their first
    // cell; a cell's index is the sum. With 3 columns the second item starts at 3, so its third
    // column is cell 3 + 2 = 5. Keys are upper-cased to make lookups ignore case.
    for (size_t k = 0; k < columns.size(); ++k) m_columnAt.insert(columns[k].first.toUpper(), int(k));
    m_columnCount = int(columns.size());
    for (const auto& [item, rowExp] : items) {
        m_itemAt.insert(item.toUpper(), int(m_cells.size()));
        for (const auto& [column, colExp] : columns) m_cells.push_back(CellSource{item, column, rowExp, colExp, {}, false, {}});
    }
    auto x = bills::openRows(m_connection,
                             QStringLiteral("SELECT ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark FROM TAF222 WHERE ReportProjNo IN "
                                            "(SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R)"),
                             report);
    // Overlays the stored rows on the crossed grid. A row whose column does not belong to this
    // report finds no cell and is skipped.
    for (x->First(); !x->Eof(); x->Next()) {
        auto* cell = const_cast<CellSource*>(Cell(x->Fields(0).AsString(), x->Fields(1).AsString()));
        if (!cell) continue;
        cell->cellExp = x->Fields(2).AsString();
        // Null and blank marks both become empty, which is distinct from "0": an empty mark lets a
        // cell follow a column or row formula, "0" does not.
        cell->mark = x->Fields(3).IsNull() ? QString() : x->Fields(3).AsString().trimmed();
        cell->hasCellRow = true;
    }
}

// Returns null for an unknown item or column. With no columns loaded the column lookup fails
// first, so the empty vector is never indexed.
const CellSource* TStructureFormulas::Cell(const QString& item, const QString& column) const
{
    const auto row = m_itemAt.constFind(item.trimmed().toUpper());
    const auto col = m_columnAt.constFind(column.trimmed().toUpper());
    return row == m_itemAt.cend() || col == m_columnAt.cend() ? nullptr : &m_cells[size_t(*row + *col)];
}

// A non-empty item selects that row and the column is ignored; an empty item selects the column.
// The pointers refer into m_cells and last until the next Load.
std::vector<const CellSource*> TStructureFormulas::scope(const QString& item, const QString& column) const
{
    std::vector<const CellSource*> out;
    for (const CellSource& c : m_cells)
        if (item.isEmpty() ? c.column.compare(column.trimmed(), Qt::CaseInsensitive) == 0 : c.item.compare(item.trimmed(), Qt::CaseInsensitive) == 0)
            out.push_back(&c);
    return out;
}

// Adjusts the cell marks after a row formula (item given) or a column formula (item empty) was
// written. It works from the grid as loaded before the change, because Load runs only after the
// commit.
void TStructureFormulas::updateMarks(const QString& item, const QString& column, const QString& formula)
{
    const bool rowCase = !item.isEmpty();
    const QString pinned = rowCase ? QStringLiteral("2") : QStringLiteral("1");
    // Removal turns mark 1 into 4 along a row, or mark 2 into 4 along a column. Cells with other
    // marks are left alone.
    if (formula.trimmed().isEmpty()) {
        // The cells that took the removed formula have none now.
        if (rowCase)
            bills::execute(m_connection, QStringLiteral("UPDATE TAF222 SET ExpressionsMark = 4 WHERE ReportProjNo = :I AND ExpressionsMark = 1"),
                           {{field("I"), Variant(item)}});
        else
            bills::execute(m_connection,
                           QStringLiteral("UPDATE TAF222 SET ExpressionsMark = 4 WHERE ReportColumnNo = :C AND ExpressionsMark = 2 AND ReportProjNo IN "
                                          "(SELECT ReportProjNo FROM TAF221 WHERE ReportNo = :R)"),
                           {{field("C"), Variant(column)}, {field("R"), Variant(m_report)}});
        return;
    }
    for (const CellSource* c : scope(item, column)) {
        // Pinning matters because unmarked cells prefer the column. If a cell follows its row
        // formula without a mark and its column now gets a formula, it would switch to the column;
        // writing mark 1 keeps it on the row. Setting a row formula likewise writes mark 2 where a
        // column formula applies. Cells already carrying the pinned mark need no write.
        const QString& other = rowCase ? c->colExp : c->rowExp;
        // A cell that follows the other direction's formula keeps following it.
        if (!other.trimmed().isEmpty() && markIs(*c, rowCase ? " 2" : " 1")) {
            if (!c->hasCellRow)
                bills::execute(m_connection,
                               QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions, ReportColumnNo, PayOutSubjectNos, "
                                              "ExpressionsMark) VALUES (:I, :O, '', :C, NULL, :M)"),
                               {{field("I"), Variant(c->item)}, {field("O"), nextOrigin()}, {field("C"), Variant(c->column)},
                                {field("M"), Variant(pinned.toInt())}});
            else if (c->mark.isEmpty())
                bills::execute(m_connection, QStringLiteral("UPDATE TAF222 SET ExpressionsMark = :M WHERE ReportProjNo = :I AND ReportColumnNo = :C"),
                               {{field("M"), Variant(pinned.toInt())}, {field("I"), Variant(c->item)}, {field("C"), Variant(c->column)}});
        } else if (c->hasCellRow && c->cellExp.trimmed().isEmpty() && c->mark == u"4") {
            // A cell without formula takes the new one.
            bills::execute(m_connection, QStringLiteral("UPDATE TAF222 SET ExpressionsMark = :M WHERE ReportProjNo = :I AND ReportColumnNo = :C"),
                           {{field("M"), Variant(rowCase ? 1 : 2)}, {field("I"), Variant(c->item)}, {field("C"), Variant(c->column)}});
        }
    }
}

// Counts the cells for which updateMarks will insert a row, each needing one number. The condition
// must stay in step with the insert branch there: counting too few makes nextOrigin throw halfway
// through the writes.
int TStructureFormulas::pinnedCells(const QString& item, const QString& column, const QString& formula) const
{
    if (formula.trimmed().isEmpty()) return 0;
    const bool rowCase = !item.isEmpty();
    int n = 0;
    for (const CellSource* c : scope(item, column))
        n += !c->hasCellRow && !(rowCase ? c->colExp : c->rowExp).trimmed().isEmpty() && markIs(*c, rowCase ? " 2" : " 1");
    return n;
}

// Discards numbers left from an earlier call before drawing new ones. A count of zero or less
// draws nothing.
void TStructureFormulas::reserveOrigins(int count)
{
    m_origins.clear();
    if (count <= 0) return;
    // Drawn before the writes: a transaction's statements are queued and give no answers.
    TBillNumber numbers(&m_connection, QStringLiteral("TAF222"), 2);
    m_origins = numbers.DrawSequence(count);
    // nextOrigin takes from the back, so reversing hands the numbers out in drawn order: 7, 8, 9
    // is held as 9, 8, 7 and 7 leaves first.
    std::reverse(m_origins.begin(), m_origins.end());
}

Variant TStructureFormulas::nextOrigin()
{
    // Throwing here leaves the caller before its commit is reached.
    if (m_origins.empty()) throw EDatabaseError(QStringLiteral("单元格公式的编号不足。"));
    Variant v = m_origins.back();
    m_origins.pop_back();
    return v;
}

// Numbers are reserved before the transaction opens, and the grid is loaded after it closes, since
// both need answers from the database. The formula is stored as given even when manual is set; the
// flag changes only how the cells' marks are treated.
void TStructureFormulas::SetRowFormula(const QString& item, const QString& formula, bool manual)
{
    reserveOrigins(pinnedCells(item, {}, manual ? Manual : formula));
    {
        TADOTransaction transaction(m_connection);
        bills::execute(m_connection, QStringLiteral("UPDATE TAF221 SET ProjExpressions = :E WHERE ReportNo = :R AND ReportProjNo = :I"),
                       {{field("E"), Variant(formula)}, {field("R"), Variant(m_report)}, {field("I"), Variant(item)}});
        updateMarks(item, {}, manual ? Manual : formula);
        DropReportLevels(m_connection, m_report);
        transaction.commit();
    }
    Load(m_report);
}

// The column counterpart of SetRowFormula: the empty item passed to pinnedCells and updateMarks is
// what selects the column case.
void TStructureFormulas::SetColumnFormula(const QString& column, const QString& formula, bool manual)
{
    reserveOrigins(pinnedCells({}, column, manual ? Manual : formula));
    {
        TADOTransaction transaction(m_connection);
        bills::execute(m_connection, QStringLiteral("UPDATE TAF230 SET ColumnExpressions = :E WHERE AscrReportNo = :R AND ReportColumnNo = :C"),
                       {{field("E"), Variant(formula)}, {field("R"), Variant(m_report)}, {field("C"), Variant(column)}});
        updateMarks({}, column, manual ? Manual : formula);
        DropReportLevels(m_connection, m_report);
        transaction.commit();
    }
    Load(m_report);
}

// Updates the cell's row if the last Load found one, otherwise inserts it. Without an expression
// only the mark changes and the stored formula text stays, so a cell sent to its row or column
// formula keeps its own text.
void TStructureFormulas::writeCell(const QString& item, const QString& column, const std::optional<QString>& expression, int mark)
{
    const CellSource* cell = Cell(item, column);
    if (cell && cell->hasCellRow) {
        if (expression)
            bills::execute(m_connection,
                           QStringLiteral("UPDATE TAF222 SET Expressions = :E, ExpressionsMark = :M WHERE ReportProjNo = :I AND ReportColumnNo = :C"),
                           {{field("E"), Variant(*expression)}, {field("M"), Variant(mark)}, {field("I"), Variant(item)}, {field("C"), Variant(column)}});
        else
            bills::execute(m_connection, QStringLiteral("UPDATE TAF222 SET ExpressionsMark = :M WHERE ReportProjNo = :I AND ReportColumnNo = :C"),
                           {{field("M"), Variant(mark)}, {field("I"), Variant(item)}, {field("C"), Variant(column)}});
        return;
    }
    // Without a cell row a mark alone ("取行公式", "取列公式") writes nothing.
    if (!expression) return;
    // Inserting consumes one reserved number, so the caller must have called reserveOrigins with
    // at least 1 for a cell without a row.
    const Variant origin = nextOrigin();
    bills::execute(m_connection,
                   QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions, ReportColumnNo, PayOutSubjectNos, ExpressionsMark) "
                                  "VALUES (:I, :O, :E, :C, NULL, :M)"),
                   {{field("I"), Variant(item)}, {field("O"), origin}, {field("E"), Variant(*expression)}, {field("C"), Variant(column)},
                    {field("M"), Variant(mark)}});
}

// One choice is applied, in the order cell, row, column, manual, even if several flags are set.
// With no flag set nothing is written or reloaded.
void TStructureFormulas::SetCellFormula(const QString& item, const QString& column, const FormulaEditResult& result)
{
    if (!result.cell && !result.row && !result.column && !result.manual) return;
    const CellSource* cell = Cell(item, column);
    // A number is needed only when writeCell will insert: for an own formula or manual entry on a
    // cell without a row. Row and column choices never insert.
    reserveOrigins((result.cell || (!result.row && !result.column)) && !(cell && cell->hasCellRow) ? 1 : 0);
    {
        TADOTransaction transaction(m_connection);
        // A blank own formula is stored with mark 4, so the cell shows no formula instead of
        // falling back to its row or column; a non-blank one gets mark 0.
        if (result.cell) writeCell(item, column, result.expression, result.expression.trimmed().isEmpty() ? 4 : 0);
        else if (result.row) writeCell(item, column, std::nullopt, 1);
        else if (result.column) writeCell(item, column, std::nullopt, 2);
        else writeCell(item, column, Manual, 3);
        DropReportLevels(m_connection, m_report);
        transaction.commit();
    }
    Load(m_report);
}

// Unlike SetRowFormula, a non-blank paste deletes the item's cell rows instead of adjusting marks.
// The cells end up unmarked, so they take the row formula except where a column formula exists,
// which goes first. A blank paste clears the row formula and leaves the cell rows as they are.
// Nothing is inserted, so no numbers are reserved.
void TStructureFormulas::PasteRowFormula(const QString& item, const QString& formula)
{
    {
        TADOTransaction transaction(m_connection);
        bills::execute(m_connection, QStringLiteral("UPDATE TAF221 SET ProjExpressions = :E WHERE ReportNo = :R AND ReportProjNo = :I"),
                       {{field("E"), Variant(formula)}, {field("R"), Variant(m_report)}, {field("I"), Variant(item)}});
        if (!formula.trimmed().isEmpty())
            bills::execute(m_connection, QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo = :I"), {{field("I"), Variant(item)}});
        DropReportLevels(m_connection, m_report);
        transaction.commit();
    }
    Load(m_report);
}

// With their rows deleted, the column's cells are unmarked and take the pasted formula even where
// a row formula exists, because ShownFormulaOf tests the column first.
void TStructureFormulas::PasteColumnFormula(const QString& column, const QString& formula)
{
    {
        TADOTransaction transaction(m_connection);
        bills::execute(m_connection, QStringLiteral("UPDATE TAF230 SET ColumnExpressions = :E WHERE AscrReportNo = :R AND ReportColumnNo = :C"),
                       {{field("E"), Variant(formula)}, {field("R"), Variant(m_report)}, {field("C"), Variant(column)}});
        // Column numbers are unique over all reports: the column's cells are this report's.
        if (!formula.trimmed().isEmpty())
            bills::execute(m_connection, QStringLiteral("DELETE FROM TAF222 WHERE ReportColumnNo = :C"), {{field("C"), Variant(column)}});
        DropReportLevels(m_connection, m_report);
        transaction.commit();
    }
    Load(m_report);
}

// Takes the same path as an edited own formula, so a blank paste also ends with mark 4.
void TStructureFormulas::PasteCellFormula(const QString& item, const QString& column, const QString& formula)
{
    FormulaEditResult own;
    own.expression = formula;
    own.cell = true;
    SetCellFormula(item, column, own);
}

} // namespace orvia::modules::budget
