#pragma once
// Column fitters and the registry that keeps the live ones, as the data
// module sees them: it refits the grids that show a dataset after their
// captions changed, and it gives the fitters the field settings (default
// widths) of a table or view. Header only, so the data layer can hold the
// registry without depending on the grid library.

#include <QString>

class QObject;

namespace orvia {

class TDataSet;

class IGridColumnFitter {
public:
    virtual ~IGridColumnFitter() = default;
    // The grid served (compared by identity) and the dataset it shows, or null.
    virtual const QObject* Grid() const = 0;
    virtual TDataSet* DataSet() const = 0;
    // The table or view whose field settings give default widths.
    virtual QString TableName() const = 0;
    virtual void SetTableName(const QString& tableName) = 0;
    // Fits every column of the grid again.
    virtual void AutoFit() = 0;
};

class IColumnFitRegistry {
public:
    virtual ~IColumnFitRegistry() = default;
    virtual void RegisterAutoFit(IGridColumnFitter* fitter) = 0;
    virtual void UnregisterAutoFit(IGridColumnFitter* fitter) = 0;
    // The field settings of a table or view, filtered to its rows (columns
    // FieldName and DefaultWidth); null for an empty name. The dataset
    // belongs to the registry and keeps its filter until the next request.
    virtual TDataSet* GetFieldSettings(const QString& tableName) = 0;
    // The shared rows of a code table (columns ID and name) that lookup
    // columns show names from; null when there is none. Read, never filtered.
    virtual TDataSet* GetCodeDataSet(const QString& codeTable) { return nullptr; }
};

} // namespace orvia
