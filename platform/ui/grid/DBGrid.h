#pragma once
// The data grid: a table view over a dataset in which the current row is the
// dataset's cursor. Sorting and filtering are the dataset's own, so RecNo,
// bookmarks and clones agree with what the grid shows.
//
//     TDBGrid grid;
//     grid.SetDataSet(&orders);               // columns follow the fields
//     grid.Columns()[2].SetTitle("金额|含税");  // two title levels
//     grid.Columns()[2].SetFooterValueType(fvtSum);
//     grid.SetFooterRowCount(1);
//     grid.SetFrozenCols(1);
//
// Leaving a row posts it (a refused post keeps the cursor on it and shows
// the error); a title click sorts the dataset by that column, a Shift+click
// adds the column to the sort; Ctrl+C copies the selected cells as
// tab-separated text.

#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/FooterSums.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHeaderView>
#include <QPointer>
#include <QHash>
#include <QTableView>
#include <functional>
#include <memory>

namespace orvia {

class TDBGrid;
class TGridFooter;

// The title row: titles written "a|b" share the upper level "a" with their
// neighbours of the same upper level; each shown sort key gets an arrow and,
// when the dataset sorts on several keys, its number.
class TGridTitleHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridTitleHeader(TDBGrid* grid, QWidget* parent = nullptr);
    int levelCount() const;
    Qt::KeyboardModifiers lastClickModifiers() const { return m_modifiers; }
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The frozen section under a point while the grid is scrolled sideways, or -1.
    int frozenSectionAt(const QPoint& point) const;
    // The frozen section whose right border is at the point (same condition), or -1.
    int frozenBorderAt(const QPoint& point) const;

    TDBGrid* m_grid;
    Qt::KeyboardModifiers m_modifiers;
    int m_frozenPress = -1;
    int m_frozenResize = -1; // section being resized by its border
    int m_resizeStart = 0;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    TDataSet* DataSet() const { return m_model->DataSet(); }
    void SetDataSet(TDataSet* dataSet);
    // Shows the data source's dataset and follows it when the source is
    // given another one; an open cell editor writes its value before the
    // dataset posts.
    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    TDBGridColumns& Columns() { return m_columns; }
    const TDBGridColumns& Columns() const { return m_columns; }
    TDataSetGridModel* gridModel() const { return m_model; }

    // The column of the current cell, or null.
    TColumn* SelectedColumn() const;
    void SetSelectedColumn(const TColumn* column);

    // A read-only grid edits no cell; with row select a click marks whole rows.
    bool ReadOnly() const { return m_model->ReadOnly; }
    void SetReadOnly(bool readOnly);
    bool RowSelect() const { return selectionBehavior() == SelectRows; }
    void SetRowSelect(bool on) { setSelectionBehavior(on ? SelectRows : SelectItems); }

    // Columns kept in place at the left while the others scroll.
    int FrozenCols() const { return m_frozenCols; }
    void SetFrozenCols(int count);

    // 0 hides the footer row, 1 shows it.
    int FooterRowCount() const { return m_footerRows; }
    void SetFooterRowCount(int rows);
    QString FooterText(const TColumn& column);

    // Row height in pixels, or in lines of the grid's font.
    int RowHeight() const;
    void SetRowHeight(int pixels);
    void SetRowLines(int lines);
    int RowLines() const;

    // Title clicks sort the dataset (on by default).
    bool AutoSortMarking = true;
    // A plain click sorts by the column alone (again: the other direction);
    // with `addToSort` the column joins the sort keys or changes direction.
    // Only data fields sort; other columns change nothing.
    void TitleClick(TColumn& column, bool addToSort);
    // Columns that sort on another field of the dataset (an integer copy of
    // a number kept as text): upper-cased field name -> field sorted on. The
    // column's title shows that field's sort marker.
    QHash<QString, QString> SortFields;
    // The sort direction shown in a column's title: 0 none, 1 up, -1 down,
    // and the key's number (1, 2, ...) in `order`.
    int SortMarker(const TColumn& column, int* order = nullptr) const;
    // The owner's say over a title's marker: it gets the column and the
    // marker of the dataset's sort, and returns the one to show (1 up, -1 down, 0 none).
    std::function<int(const TColumn&, int marker)> OnCalcTitleImage;

    // Hooks.
    std::function<void(TCellParams&)> OnGetCellParams;
    std::function<void(TColumn&)> OnTitleClick;
    std::function<void(TColumn&)> OnCellClick;
    // After the user dragged a column: its collection index before and after.
    std::function<void(int from, int to)> OnColumnMoved;
    // After the user changed a column's width.
    std::function<void(TDBGrid&)> OnColWidthsChanged;

    // The selected cells as text: cells of a row joined by TAB, rows by CR LF,
    // no line break after the last row.
    QString SelectionText() const;
    void CopySelection() const;

    // Moves the grid's current cell to the dataset's cursor.
    void syncToCursor();
    // Moves the dataset's cursor to a model row, posting the row it leaves.
    // False when the post was refused (the error was shown).
    bool moveCursorTo(int modelRow);

    TGridTitleHeader* titleHeader() const { return m_header; }
    QWidget* footerWidget() const;
    // The frozen columns shown and how wide they are together.
    int frozenCount() const;
    int frozenWidth() const;
    // Scrolled sideways, so that frozen cells are painted over others.
    bool frozenShifted() const;
    // Frozen cells keep their place whatever the scroll.
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;

    // For the cell delegate.
    void applyCellParams(TCellParams& params) const;
    // An open cell editor writes its value into the row now (the row's walk goes on from there).
    void commitOpenEditor();

protected:
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class TGridFooter;
    void columnsChanged(TColumn* column, TDBGridColumns::Change change);
    void applyColumnWidths();
    int frozenLeft(int column) const;
    void showError(const QString& message);
    void sectionMovedByUser(int logical, int oldVisual, int newVisual);
    void paintFooter(QPainter& painter, const QRect& rect);

    TDBGridColumns m_columns;
    QPointer<TDataSource> m_source;
    std::vector<QMetaObject::Connection> m_sourceConnections;
    TDataSetGridModel* m_model;
    TGridTitleHeader* m_header;
    TGridFooter* m_footer;
    TFooterSums m_sums;
    int m_frozenCols = 0;
    int m_footerRows = 0;
    bool m_syncing = false;
    bool m_applyingWidths = false;
};

} // namespace orvia
