#pragma once
// Fits the columns of a data grid: each column shown with a field becomes as
// wide as the widest of its title, the default width that the field settings
// of its table give (in "测" characters) and the texts of the first MaxRows
// rows, plus a margin. A fitter lives with its grid (a child of it, or freed
// earlier by its form) and stands in the registry from creation to the end,
// so that the data module can fit the grids of a dataset again after their
// captions changed.
//
//     auto* fit = new TGridColumnAutoFit(&grid, TvqDM::Instance());
//     orders.Open();
//     fit->AutoFit();

#include "platform/interfaces/ColumnFitRegistry.h"

#include <QObject>

namespace orvia {

class TDBGrid;

class TGridColumnAutoFit : public QObject, public IGridColumnFitter {
public:
    // Registers with the registry when one is given.
    explicit TGridColumnAutoFit(TDBGrid* grid, IColumnFitRegistry* registry = nullptr);
    ~TGridColumnAutoFit() override;

    const QObject* Grid() const override;
    // The dataset of the grid (of its data source when it has one).
    TDataSet* DataSet() const override;
    QString TableName() const override { return m_tableName; }
    void SetTableName(const QString& tableName) override { m_tableName = tableName; }
    // Does nothing while switched off, without a dataset or on a closed one.
    void AutoFit() override;

    // Fitting on; forms switch it off around bulk changes.
    bool Active = true;
    // The number of rows measured.
    int MaxRows = 30;
    // Added to the measured width of every column.
    static constexpr int Margin = 16;

private:
    TDBGrid* m_grid;
    IColumnFitRegistry* m_registry;
    QString m_tableName;
};

} // namespace orvia
