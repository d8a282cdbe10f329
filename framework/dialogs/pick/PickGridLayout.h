#pragma once
// The operator's layouts of a picker's grids: which columns show, in which
// order and how wide, and the height of the rows. They are kept in the
// program's layout store with the other grids' layouts, per operator (with
// operator "0"'s rows as the default), picker and grid, and changed through
// the column chooser "设置显示字段" and the row-height dialog
// (TSetRowHeightDlg).

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QTableView;
class QWidget;

namespace orvia {

class IGridLayoutStore;

namespace pick {

class PickGridLayout {
public:
    // The grid's name is its object name; its model names its columns' fields
    // (PickRowsModel::ColumnField).
    PickGridLayout(IGridLayoutStore& store, QString userName, QString formName);

    // Puts the saved columns first in their order with their visibility and
    // widths (columns without a row keep their places behind them) and the
    // saved row height; false and no change without rows.
    bool Load(QTableView& grid) const;
    void Save(const QTableView& grid) const;

    // The dialogs on a grid, run by `run` (the modal loop when empty); true after "确定".
    // With group fields the chooser has the group box "金额字段": ticked, the
    // columns of those fields are drawn bold and stand first.
    static bool ChooseColumns(QTableView& grid, QWidget* parent, const std::function<int(QDialog&)>& run = {},
                              const QStringList& groupFields = {});
    // The fields of the grid's columns in model order.
    static QStringList Fields(const QTableView& grid);

private:
    IGridLayoutStore& m_store;
    QString m_user;
    QString m_form;
};

} // namespace pick
} // namespace orvia
