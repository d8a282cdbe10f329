#pragma once
// A dialog that borrows one of the workbench's edit grids for as long as it
// is open: the grid fills the dialog, "确定" closes it with OK, and when it
// closes the grid goes back, hidden, to where it came from.

#include "framework/forms/TvqDialog.h"

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::expenses {

class TGridDialog : public TvqDialog {
public:
    TGridDialog(TDBGrid* grid, const QString& name, QWidget* parent);
    ~TGridDialog() override;

protected:
    void FormShow() override;

private:
    TDBGrid* m_grid;
    QWidget* m_home;
};

} // namespace orvia::modules::expenses
