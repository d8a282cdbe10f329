#pragma once
// A table model over some rows of a picker's row set, in a given order: the
// candidates (the rows the filter lets through) or the chosen list (the rows in
// the order of choice). It holds row numbers only; the texts stay in the set.

#include "framework/dialogs/pick/PickRowSet.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace orvia::pick {

struct PickColumn {
    QString field;
    QString caption;
    // The shown text made from the row, for a column the rows do not hold.
    std::function<QString(const PickRowSet&, int row)> text;
    // A click on the title sorts the rows by the column (long texts are never sorted).
    bool sortable = true;
};

class PickRowsModel : public QAbstractTableModel {
public:
    explicit PickRowsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetSource(const PickRowSet* rows, std::vector<PickColumn> columns);
    void SetRows(std::vector<int> rows);
    const std::vector<int>& Rows() const { return m_rows; }
    // The row-set row shown at the view row, -1 outside.
    int SourceRow(int viewRow) const;
    int ViewRowOf(int sourceRow) const;
    // The field of a column; empty outside.
    QString ColumnField(int column) const
    {
        return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].field : QString();
    }
    void AppendRow(int sourceRow);
    void RemoveViewRow(int viewRow);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A title click: the column becomes the only sort marker, or with Ctrl
    // held joins the others (a marked one changes its direction).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The rows stand sorted by every marked column, in column order, each
    // ascending or descending as marked; with several markers each marked
    // title shows its direction.
    struct SortMarker {
        int column;
        Qt::SortOrder order;
    };
    void SortByTitle(int column, Qt::SortOrder order, bool add);
    const std::vector<SortMarker>& SortMarkers() const { return m_markers; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Rows may be picked up by a drag (the view places them).
    void SetDraggable(bool on) { m_draggable = on; }
    // A drag carries which model it left, so a list takes only its own rows.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool IsOwnDrag(const QMimeData* data) const;

private:
    const PickRowSet* m_set = nullptr;
    std::vector<PickColumn> m_columns;
    std::vector<int> m_columnIndex;
    std::vector<int> m_rows;
    bool m_draggable = false;
    std::vector<SortMarker> m_markers;

    QString text(int sourceRow, int column) const;
};

} // namespace orvia::pick
