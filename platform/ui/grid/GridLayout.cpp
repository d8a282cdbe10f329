#include "platform/ui/grid/GridLayout.h"

#include "platform/ui/grid/DBGrid.h"

#include <algorithm>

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

std::vector<TGridLayoutEntry> effectiveGridLayout(IGridLayoutStore& store, const QString& userName,
                                                  const QString& frmName, const QString& gridName)
{
    auto rows = store.load(userName, frmName, gridName);
    if (rows.empty() && userName != defaultLayoutUser())
        rows = store.load(defaultLayoutUser(), frmName, gridName);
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
        if (TField* f = column->Field())
            f->SetTag(row.ColWidth);
        column->SetVisible(row.ListIf);
        if (row.Width > 0)
            column->SetWidth(row.Width);
        if (position < columns.Count())
            column->SetIndex(position);
        ++position;
    }
    columns.EndUpdate();
    return true;
}

void saveGridLayout(const TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                    const QString& gridName)
{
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
            it = rows.end() - 1;
        }
        it->FieldOrder = i;
        it->ListIf = column.Visible();
        it->ColWidth = f->Tag();
        it->Width = column.Width();
    }
    store.save(userName, frmName, gridName, rows);
}

} // namespace orvia
