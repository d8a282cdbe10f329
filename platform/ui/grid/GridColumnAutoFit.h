#pragma once
// Fits the columns of a data grid: each column shown with a field becomes as
// wide as the widest of its title, the default width that the field settings
// of its table give (in "测" characters) and the texts of the first MaxRows
// rows, plus a margin. Lookup columns (codes shown as names) are measured by
// the names their code tables give the codes of those rows; money columns
// without a format get "#,##0.00"; the last text column may take the free
// width. A fitter lives with its grid (a child of it, or freed earlier by its
// form) and stands in the registry from creation to the end, so that the data
// module can fit the grids of a dataset again after their captions changed.
//
//     auto* fit = new TGridColumnAutoFit(&grid, TvqDM::Instance());
//     fit->AddLookupField("DeptNo,TAF066");
//     orders.Open();
//     fit->AutoFit();
//
// The rows are read by position: the dataset's cursor, its scroll events and
// a row being edited or inserted stay as they are. A fit asked for runs at
// once (a caller that changed the captions or the table sees the widths) and
// once more from the event loop, for widths that depend on the grid having
// been laid out; asks while that second fit is pending add no further one.
// A double click on a title border fits again.
//
// A title is measured as the grid shows it: with the sort marker's room ("序")
// when the dataset is sorted on the column's field, and a title of several
// levels by its last level (and a letter's room). A footer's text widens its
// column too. With FitChangedFields a value typed into a row widens its
// column at once (FitCurrentRecord); widths never narrow that way.

#include "platform/db/DataSet.h"
#include "platform/interfaces/ColumnFitRegistry.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace orvia {

class TColumn;
class TField;
class TDBGrid;

class TGridColumnAutoFit : public QObject, public IGridColumnFitter {
public:
    // Registers with the registry when one is given.
    explicit TGridColumnAutoFit(TDBGrid* grid, IColumnFitRegistry* registry = nullptr, bool stretchLast = false);
    ~TGridColumnAutoFit() override;

    const QObject* Grid() const override;
    // The dataset of the grid (of its data source when it has one).
    TDataSet* DataSet() const override;
    QString TableName() const override { return m_tableName; }
    void SetTableName(const QString& tableName) override { m_tableName = tableName; }
    // Does nothing while switched off, without a dataset or on a closed one.
    void AutoFit() override;

    // "FieldName,CODETABLE": the column of that field shows names of that code table.
    void AddLookupField(const QString& entry);
    // The first entry whose text begins with the field name, or -1.
    int IndexOfLookupField(const QString& fieldName) const;

    // Fitting on; forms switch it off around bulk changes.
    bool Active = true;
    // The number of rows measured.
    int MaxRows = 30;
    // The last shown text column takes the grid's free width.
    bool StretchLast = false;
    // After each full fit.
    std::function<void(TDBGrid&)> OnFitted;
    // Added to the measured width of every column.
    static constexpr int Margin = 16;
    // Whether the second fit is waiting for the event loop.
    bool RefitPending() const { return m_refit.isActive(); }

    // Widens the columns that the current row's texts (lookup columns: the
    // names of their codes) do not fit, and stretches the last one again.
    void FitCurrentRecord();
    // A changed field of the grid's dataset (other than RowNo and RowMark)
    // fits the current record; off by default.
    void FitChangedFields(bool on);
    // The text a column's title is measured by.
    QString TitleText(const TColumn& column) const;

private:
    void fit();
    // Runs `fit` on every shown column with a field inside one update of the
    // columns, then stretches the last column (each fit stretches it itself
    // with `stretchEach`).
    void eachFieldColumn(const std::function<void(TColumn*, TField*, int)>& fit, bool stretchEach);
    void stretchLastColumn();
    // The width of a column's text with the margin, widened by its footer's.
    void setColumnWidth(TColumn& column, int width);
    // The name the code table of lookup entry `lookup` gives a code.
    QString lookupName(int lookup, const Variant& code) const;

    TDBGrid* m_grid;
    IColumnFitRegistry* m_registry;
    QString m_tableName;
    QStringList m_lookups;
    QTimer m_refit;
    bool m_timerRun = false;
    Event<TDataSet&, const DataChange&>::Connection m_fieldChanges;
    bool m_fitChanged = false;
    const TDataSet* m_hooked = nullptr; // the dataset m_fieldChanges listens to
    void hookFieldChanges();
};

} // namespace orvia
