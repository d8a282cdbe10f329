#pragma once
// "行高": the rows of a grid in lines of 16 pixels; 确定 gives the grid the
// chosen number of lines.

#include "platform/ui/Form.h"

#include <functional>

class QSpinBox;

namespace orvia {

class TDBGrid;

class TSetRowHeightDlg : public TForm {
    Q_OBJECT
public:
    explicit TSetRowHeightDlg(TDBGrid& grid, QWidget* parent = nullptr);
    QSpinBox* LinesEdit() const { return m_lines; }
    // The chosen lines to the grid.
    void Apply();

private:
    TDBGrid& m_grid;
    QSpinBox* m_lines;
};

// Runs the dialog on the grid through `run` (the modal loop when empty); true after 确定.
bool ShowSetRowHeightDlg(TDBGrid& grid, QWidget* parent, const std::function<int(TForm&)>& run = {});

} // namespace orvia
