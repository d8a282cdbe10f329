#pragma once
// A column's own cell editor: the grid asks it for the editor of a cell of its
// column instead of making one of its own. The editor is a data-aware control
// bound to the grid's data source and the column's field, so it reads and
// writes the current row itself; the grid tells it when to write its value
// (the cell closes, the row moves or posts).

#include <QString>

class QWidget;

namespace orvia {

class TDataSource;

class TGridCellEditor {
public:
    virtual ~TGridCellEditor() = default;
    // The editor of the field over the source, a child of `parent`.
    virtual QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) = 0;
    // Writes what the editor holds and has not written yet into the field.
    virtual void Commit(QWidget* editor) = 0;
    // Keys the editor uses itself while it is open (the grid does not move on them).
    virtual bool TakesKey(QWidget*, int) const { return false; }
};

} // namespace orvia
