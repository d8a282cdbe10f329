/*
 * Shows a subset of a row set as a flat Qt table. m_rows maps view rows to source rows and
 * m_columnIndex maps view columns to fields of the set; text() joins the two for display, tooltips
 * and sorting alike. SetSource empties the row list, so SetRows or AppendRow must follow it. A
 * title sort reorders m_rows itself, so view row numbers change while source row numbers stay
 * valid.
 */
#include "framework/dialogs/pick/PickRowsModel.h"

#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace orvia::pick {

void PickRowsModel::SetSource(const PickRowSet* rows, std::vector<PickColumn> columns)
{
    beginResetModel();
    m_set = rows;
    m_markers.clear();
    m_columns.clear();
    m_columnIndex.clear();
    for (PickColumn& c : columns) {
        const int index = rows ? rows->ColumnIndex(c.field) : -1;
        // A field the rows lack is left out, unless the column makes its own text.
        if (index < 0 && !c.text) continue;
        // Pushed in step with m_columns, so both vectors share one position per column; a column
        // that makes its own text may keep -1 here.
        m_columnIndex.push_back(index);
        m_columns.push_back(std::move(c));
    }
    // The old numbers refer to the previous set and could point at wrong rows in the new one.
    m_rows.clear();
    endResetModel();
}

void PickRowsModel::SetRows(std::vector<int> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PickRowsModel::SourceRow(int viewRow) const
{
    return viewRow >= 0 && viewRow < int(m_rows.size()) ? m_rows[size_t(viewRow)] : -1;
}

int PickRowsModel::ViewRowOf(int sourceRow) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), sourceRow);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

void PickRowsModel::AppendRow(int sourceRow)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.push_back(sourceRow);
    endInsertRows();
}

void PickRowsModel::RemoveViewRow(int viewRow)
{
    if (viewRow < 0 || viewRow >= int(m_rows.size())) return;
    beginRemoveRows({}, viewRow, viewRow);
    m_rows.erase(m_rows.begin() + viewRow);
    endRemoveRows();
}

int PickRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PickRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PickRowsModel::data(const QModelIndex& index, int role) const
{
    // text() dereferences m_set and indexes m_columns unchecked, so a missing set or an invalid
    // index must stop here.
    if (!m_set || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    return text(SourceRow(index.row()), index.column());
}

QString PickRowsModel::text(int sourceRow, int column) const
{
    const PickColumn& c = m_columns[size_t(column)];
    return c.text ? (sourceRow >= 0 ? c.text(*m_set, sourceRow) : QString()) : m_set->Value(sourceRow, m_columnIndex[size_t(column)]);
}

QVariant PickRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= int(m_columns.size())) return {};
    const PickColumn& c = m_columns[size_t(section)];
    QString caption = c.caption.isEmpty() ? c.field : c.caption;
    // A single marker draws no arrow here; with markers on columns 0 and 2, both titles get one.
    if (m_markers.size() > 1)
        for (const SortMarker& m : m_markers)
            if (m.column == section) caption += m.order == Qt::AscendingOrder ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
    return caption;
}

Qt::ItemFlags PickRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_draggable && index.isValid()) f |= Qt::ItemIsDragEnabled;
    return f;
}

namespace {
const QString RowsMimeType = QStringLiteral("application/x-orvia-pick-rows");
} // namespace

QStringList PickRowsModel::mimeTypes() const
{
    return {RowsMimeType};
}

QMimeData* PickRowsModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    // The payload is this model's address as decimal text, which IsOwnDrag compares; it means
    // something only inside this process.
    data->setData(RowsMimeType, QByteArray::number(quintptr(this)));
    return data;
}

bool PickRowsModel::IsOwnDrag(const QMimeData* data) const
{
    return data && data->data(RowsMimeType) == QByteArray::number(quintptr(this));
}

void PickRowsModel::sort(int column, Qt::SortOrder order)
{
    // Qt passes no key state to sort(), so Ctrl is read at the moment of the call.
    SortByTitle(column, order, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

void PickRowsModel::SortByTitle(int column, Qt::SortOrder order, bool add)
{
    if (!m_set || column < 0 || column >= int(m_columns.size()) || !m_columns[size_t(column)].sortable) return;
    if (!add) m_markers.clear();
    // Dropping the column's old marker first keeps one marker per column, so a repeated Ctrl click
    // replaces the direction.
    std::erase_if(m_markers, [column](const SortMarker& m) { return m.column == column; });
    m_markers.push_back({column, order});
    // Priority follows column position, not click order: Ctrl clicks on column 2 and then 0 sort
    // by 0 first, and 2 breaks ties.
    std::sort(m_markers.begin(), m_markers.end(), [](const SortMarker& a, const SortMarker& b) { return a.column < b.column; });
    emit layoutAboutToBeChanged();
    // Rows equal in every marked column keep their previous order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](int a, int b) {
        for (const SortMarker& m : m_markers) {
            const int c = QString::localeAwareCompare(text(a, m.column), text(b, m.column));
            if (c != 0) return m.order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    });
    emit layoutChanged();
    if (m_markers.size() > 1 || add) emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

} // namespace orvia::pick
