#pragma once
// The table model of a data grid: rows are the rows of a dataset in its own
// order (its sort and filter), columns are the shown columns of the grid's
// column collection. The model keeps no copy of the rows and nothing per row:
// every cell is read when it is shown, straight from the dataset by position.
//
// A row being inserted exists only in the dataset's edit buffer; the model
// shows it as an extra row at its place until it is posted or cancelled.

#include "platform/db/DataSet.h"
#include "platform/ui/grid/GridColumns.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QColor>
#include <functional>

namespace orvia {

// What a cell is painted with; the grid's OnGetCellParams may change it.
struct TCellParams {
    const TColumn* column = nullptr;
    int row = -1;        // index in the dataset's order; -1 for the row being inserted
    QString text;        // what the cell shows
    QFont font;
    QColor background;   // invalid: the grid's own
    QColor textColor;    // invalid: the grid's own
    bool BottomLine = true; // false leaves out the line under the cell (runs of merged cells)
};

class TDataSetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The dataset and columns outlive the model (both belong to the grid's owner).
    TDataSetGridModel(TDBGridColumns& columns, QObject* parent = nullptr);
    ~TDataSetGridModel() override;

    TDataSet* DataSet() const { return m_dataSet; }
    // A dataset destroyed while shown is let go (the grid shows nothing).
    void setDataSet(TDataSet* dataSet);
    TDBGridColumns& Columns() const { return m_columns; }

    // The shown column of model column `c`.
    TColumn* column(int c) const;
    int modelColumnOf(const TColumn* column) const;
    // The dataset order index of model row `r` (-1 for the row being inserted).
    int dataSetRow(int r) const;
    // The model row of dataset order index `row`.
    int modelRow(int row) const;
    // The model row of the dataset's cursor (the inserted row while inserting).
    int currentModelRow() const;
    int insertRow() const { return m_insertRow; }

    // Text and value of a cell.
    QString cellText(int r, int c) const;
    Variant cellValue(int r, int c) const;
    bool isCheckColumn(int c) const;
    bool canEdit(int c) const;
    // No cell is edited (the grid's read-only option).
    bool ReadOnly = false;
    // Whether a cell of an editable column may be edited on its row (model
    // row, model column); unset: on every row.
    std::function<bool(int r, int c)> CellEditable;

    // Writes a cell on the dataset's current row (moving there first):
    // puts the dataset in edit state and sets the field. Raises the
    // dataset's error when the value is refused.
    void setCellValue(int r, int c, const Variant& value);
    void setCellText(int r, int c, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rebuilds the shown columns after a change of the collection.
    void refreshColumns();

Q_SIGNALS:
    // The dataset's cursor moved to another row, or a row began inserting.
    void cursorMoved(int modelRow);
    // Rows or values changed (for the footer).
    void valuesChanged(int datasetRow, bool wholeView);
    // Browse, edit or insert state began.
    void stateChanged();
    // A change of the dataset refused a value typed into a cell.
    void editError(const QString& message);

private:
    void dataChangedEvent(const DataChange& change);
    void resyncInsertRow();
    Qt::Alignment alignmentOf(int c) const;

    TDBGridColumns& m_columns;
    TDataSet* m_dataSet = nullptr;
    Event<TDataSet&, const DataChange&>::Connection m_connection;
    Event<TDataSet&>::Connection m_destroying;
    std::vector<TColumn*> m_shown;
    std::vector<int> m_fieldIndex; // per shown column, -1 without field
    int m_insertRow = -1;
};

} // namespace orvia
