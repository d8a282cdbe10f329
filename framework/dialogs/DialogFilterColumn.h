#pragma once
// The column dialog of a grid: one check box per column, checked for the shown
// ones; OK applies the choice to the grid.

#include "platform/ui/Form.h"

class QListWidget;
class QPushButton;

namespace orvia {

class TDBGrid;

class TDialogFilterColumn : public TForm {
    Q_OBJECT
public:
    explicit TDialogFilterColumn(QWidget* parent = nullptr);

    QListWidget* ColumnList = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // One item per column of the grid, in column order, checked when shown.
    void LoadFromGridEh(TDBGrid& grid);
    // Shows the checked columns and hides the others (matched by position).
    void ApplyToGridEh(TDBGrid& grid) const;
};

} // namespace orvia
