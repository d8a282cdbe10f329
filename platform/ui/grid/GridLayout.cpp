/*
 * Moves column layouts, row heights and named column schemes between a grid and a store. Layouts
 * are rows per field: effectiveGridLayout picks them, loadGridLayout applies them and
 * saveGridLayout merges the grid's state back into the stored rows. Schemes share one text per
 * key, which is parsed, changed and written back whole. Column Tags link the parts:
 * applyGridColumnScheme sets them to -1 or 0, gridColumnScheme collects only Tag 0, and
 * saveGridLayout passes over negative ones.
 */
#include "platform/ui/grid/GridLayout.h"

#include "platform/ui/grid/DBGrid.h"

#include <QDebug>
#include <QHeaderView>
#include <algorithm>
#include <cmath>

namespace orvia {

std::vector<TGridLayoutEntry> TMemoryGridLayoutStore::load(const QString& userName, const QString& frmName,
                                                           const QString& gridName)
{
    auto it = m_rows.find({userName, frmName, gridName});
    return it == m_rows.end() ? std::vector<TGridLayoutEntry>{} : it->second;
}

void TMemoryGridLayoutStore::save(const QString& userName, const QString& frmName, const QString& gridName,
                                  const std::vector<TGridLayoutEntry>& entries)
{
    ++saveCount;
    m_rows[{userName, frmName, gridName}] = entries;
}

int TMemoryGridLayoutStore::loadRowHeight(const QString& userName, const QString& frmName, const QString& gridName)
{
    auto it = m_rowHeights.find({userName, frmName, gridName});
    return it == m_rowHeights.end() ? 0 : it->second;
}

void TMemoryGridLayoutStore::saveRowHeight(const QString& userName, const QString& frmName, const QString& gridName,
                                           int lines)
{
    m_rowHeights[{userName, frmName, gridName}] = lines;
}

QString TMemoryGridLayoutStore::loadColumnSchemes(const QString& userName, const QString& formsMark,
                                                  const QString& tableMark)
{
    auto it = m_schemes.find({userName, formsMark, tableMark});
    return it == m_schemes.end() ? QString() : it->second;
}

void TMemoryGridLayoutStore::saveColumnSchemes(const QString& userName, const QString& formsMark,
                                               const QString& tableMark, const QString& text)
{
    m_schemes[{userName, formsMark, tableMark}] = text;
}

std::vector<TGridLayoutEntry> effectiveGridLayout(IGridLayoutStore& store, const QString& userName,
                                                  const QString& frmName, const QString& gridName)
{
    auto rows = store.load(userName, frmName, gridName);
    // The default rows replace a missing layout as a whole; they are not mixed field by field with
    // an operator's own rows.
    if (rows.empty() && userName != defaultLayoutUser())
        rows = store.load(defaultLayoutUser(), frmName, gridName);
    // Rows with the same FieldOrder keep the order the store gave them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TGridLayoutEntry& a, const TGridLayoutEntry& b) { return a.FieldOrder < b.FieldOrder; });
    return rows;
}

bool loadGridLayout(TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                    const QString& gridName)
{
    const auto rows = effectiveGridLayout(store, userName, frmName, gridName);
    if (rows.empty())
        return false;
    TDBGridColumns& columns = grid.Columns();
    columns.BeginUpdate(); // the grid shows the new layout once
    int position = 0;
    for (const TGridLayoutEntry& row : rows) {
        if (row.FieldName.isEmpty())
            continue;
        TColumn* column = nullptr;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].FieldName() == row.FieldName) {
                column = &columns[i];
                break;
            }
        if (!column)
            continue;
        // The field's Tag carries ColWidth, and saveGridLayout writes it back from there, so the
        // stored value survives a load and save.
        if (TField* f = column->Field())
            f->SetTag(row.ColWidth);
        column->SetVisible(row.ListIf);
        // A stored width of 0 or less leaves the column as wide as it is.
        if (row.Width > 0)
            column->SetWidth(row.Width);
        if (position < columns.Count())
            column->SetIndex(position);
        // Counted only for fields found: rows A, X, C in a grid without X put A at 0 and C at 1.
        ++position;
    }
    columns.EndUpdate();
    return true;
}

void saveGridLayout(const TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                    const QString& gridName)
{
    // The operator's own rows are taken here, not the default ones, so a first save starts from an
    // empty list.
    auto rows = store.load(userName, frmName, gridName);
    for (auto& row : rows)
        row.ListIf = false;
    const TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn& column = columns[i];
        TField* f = column.Field();
        if (!f || column.Tag() < 0)
            continue;
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const TGridLayoutEntry& r) { return r.FieldName == column.FieldName(); });
        if (it == rows.end()) {
            rows.push_back({column.FieldName()});
            // push_back may move the vector's storage, so the iterator is taken anew.
            it = rows.end() - 1;
        }
        // The index counts skipped columns too, so the numbers may have gaps: with B skipped, A,
        // B, C are stored as 0 and 2. Loading sorts by them and counts its own positions.
        it->FieldOrder = i;
        it->ListIf = column.Visible();
        it->ColWidth = f->Tag();
        it->Width = column.Width();
    }
    store.save(userName, frmName, gridName, rows);
}

void SaveWwGridLayout(const QWidget& form, const TDBGrid& grid, IGridLayoutStore& store, const QString& userName)
{
    const QString name = grid.DataSet() && !grid.DataSet()->Name().isEmpty() ? grid.DataSet()->Name() : grid.objectName();
    try {
        saveGridLayout(grid, store, userName, form.objectName(), name);
    } catch (const std::exception& e) {
        qWarning().noquote() << "表格布局保存失败：" << QString::fromUtf8(e.what());
    }
}

void HideNonGridSiblings(TDBGrid& grid)
{
    QWidget* parent = grid.parentWidget();
    if (!parent) return;
    for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !qobject_cast<TDBGrid*>(w)) w->setVisible(false);
}

// --- row heights ---------------------------------------------------------------------

int gridRowLines(int pixels)
{
    const int lines = int(std::nearbyint(double(pixels) / GridRowLineUnit)); // halves to even
    // A height of 7 pixels comes to 0.44 lines, which rounds to 0 and is raised to 1.
    return std::max(lines, 1);
}

void setGridRowLines(QTableView& grid, int lines)
{
    const int oneLine = grid.fontMetrics().height() + 2;
    grid.verticalHeader()->setMinimumSectionSize(1);
    // With a font 18 pixels high oneLine is 20: one line gives max(16, 20) = 20 pixels, two give
    // 32.
    grid.verticalHeader()->setDefaultSectionSize(std::max(std::max(lines, 1) * GridRowLineUnit, oneLine));
}

bool loadGridRowHeight(TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                       const QString& gridName)
{
    const int lines = store.loadRowHeight(userName, frmName, gridName);
    if (lines <= 0)
        return false;
    setGridRowLines(grid, lines);
    return true;
}

void saveGridRowHeight(const TDBGrid& grid, IGridLayoutStore& store, const QString& userName,
                       const QString& frmName, const QString& gridName)
{
    // A height that setGridRowLines raised for the font still goes back to its line count when it
    // rounds there: 20 pixels are stored as 1.
    store.saveRowHeight(userName, frmName, gridName, gridRowLines(grid.RowHeight()));
}

// --- column schemes --------------------------------------------------------------------

namespace {

bool isSystemColumn(const TColumn& column)
{
    static const QString list = QStringLiteral(",ROWNO,VQRESULTMARK,MARK,CHECK,MASTERMARK,");
    // The commas on both sides make it a match of whole names: MASTER does not match MASTERMARK.
    return !column.FieldName().isEmpty() &&
           list.contains(QLatin1Char(',') + column.FieldName().toUpper() + QLatin1Char(','));
}

} // namespace

bool applyGridColumnScheme(TDBGrid& grid, IGridLayoutStore& store, const QString& userName,
                           const QString& schemeName, const QString& formsMark, const QString& tableMark)
{
    TColumnScheme scheme;
    if (!TColumnSchemeText(store.loadColumnSchemes(userName, formsMark, tableMark)).Find(schemeName, scheme))
        return false;
    TDBGridColumns& columns = grid.Columns();
    const int frozen = grid.FrozenCols();
    // The widths handler hears of the new columns once, at the end, not of every move.
    std::function<void(TDBGrid&)> widthsChanged = std::move(grid.OnColWidthsChanged);
    grid.OnColWidthsChanged = nullptr;
    // Puts the frozen columns and the handler back on every way out, exceptions included. It is
    // declared after widthsChanged, so it runs before that function object goes away; the handler
    // returns last and does not hear of the frozen count being restored.
    struct Restore {
        TDBGrid& grid;
        int frozen;
        std::function<void(TDBGrid&)>& handler;
        ~Restore()
        {
            grid.SetFrozenCols(frozen);
            grid.OnColWidthsChanged = std::move(handler);
        }
    } restore{grid, frozen, widthsChanged};
    grid.SetFrozenCols(0);
    columns.BeginUpdate();
    // Columns with Tag 1 or more stay as they are here; the rest are hidden and marked -1 until a
    // step below claims them.
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Tag() < 1) {
            columns[i].SetVisible(false);
            columns[i].SetTag(-1);
        }
    // Each list from its last field to its first, each moved to the front:
    // the shown fields end up first, in their listed order.
    auto place = [&](const QStringList& fields, bool visible) {
        // For the list A, B this moves B to 0 and then A to 0, which leaves A, B.
        for (auto it = fields.crbegin(); it != fields.crend(); ++it)
            if (TColumn* column = columns.FindColumnByField(*it)) {
                column->SetTag(0);
                column->SetVisible(visible);
                column->SetIndex(0);
            }
    };
    // The hidden fields go first, so the shown ones, placed later, push them back; a field in both
    // lists ends up shown.
    place(scheme.Hidden, false);
    place(scheme.Shown, true);
    // The columns are gathered before one is moved, because SetIndex renumbers them and a loop
    // over indexes could miss one. Moving the k-th to place k keeps their order among themselves.
    std::vector<TColumn*> system;
    for (int i = 0; i < columns.Count(); ++i)
        if (isSystemColumn(columns[i]))
            system.push_back(&columns[i]);
    for (size_t k = 0; k < system.size(); ++k) {
        system[k]->SetVisible(true);
        system[k]->SetTag(0);
        system[k]->SetIndex(int(k));
    }
    columns.EndUpdate();
    // The handler is called while the grid's own slot is still empty, so width changes it makes do
    // not call it again through that slot.
    if (widthsChanged) widthsChanged(grid);
    return true;
}

TColumnScheme gridColumnScheme(const TDBGrid& grid, const QString& schemeName)
{
    TColumnScheme scheme;
    scheme.Name = schemeName;
    const TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn& column = columns[i];
        TField* f = column.Field();
        // Columns that a scheme left out carry Tag -1 after applyGridColumnScheme and so stay out
        // when the grid is saved again.
        if (column.Tag() != 0 || !f || f->Tag() == -1 || !f->Visible())
            continue;
        (column.Visible() ? scheme.Shown : scheme.Hidden) << column.FieldName();
    }
    return scheme;
}

void saveGridColumnScheme(const TDBGrid& grid, IGridLayoutStore& store, const QString& userName,
                          const QString& schemeName, const QString& formsMark, const QString& tableMark)
{
    // The stored text can hold other schemes too; building it from this grid alone would drop
    // them.
    TColumnSchemeText text(store.loadColumnSchemes(userName, formsMark, tableMark));
    text.Put(gridColumnScheme(grid, schemeName));
    store.saveColumnSchemes(userName, formsMark, tableMark, text.Text());
}

} // namespace orvia
