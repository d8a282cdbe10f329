#pragma once
// "表格行高设置窗": a grid's rows as a multiple of the standard row of 16
// pixels, chosen among "默认行高" and "2倍行高" … "10倍行高". The input, detail
// and report forms and the pickers all use it, for their own kinds of grid.

#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QTableView;

namespace orvia {

class TSetRowHeightDlg : public TForm {
    Q_OBJECT
public:
    explicit TSetRowHeightDlg(QWidget* parent = nullptr);
    QComboBox* RowHeightBox() const { return m_rowHeight; }
    // Shows rows of `pixels` as their nearest multiple (halves to even); one
    // the box does not offer shows as "默认行高".
    void Load(int pixels);
    // The chosen multiple, 1 when none is chosen.
    int Lines() const;

private:
    QComboBox* m_rowHeight;
};

// A modal run of the dialog: `run` replaces the modal loop (tests); the
// answer is the modal result.
using RowHeightDialogRun = std::function<int(TForm&)>;

// Runs the dialog over a grid (a data grid or a picker's table): after 确定
// its rows take the chosen multiple and true is answered, else nothing changes.
bool ShowSetRowHeightDlg(QTableView& grid, QWidget* parent, const RowHeightDialogRun& run = {});

} // namespace orvia
