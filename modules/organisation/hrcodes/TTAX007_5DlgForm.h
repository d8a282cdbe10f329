#pragma once
// "排序窗": the posts in display order. "向上" and "向下" exchange the current
// post's name with its neighbour's (the places stay), "保存" numbers the posts
// 1, 2, ... in the order shown; both "保存" and "退出" close with OK, so that
// the posts' list is read again.

#include "framework/forms/TvqDialog.h"

class QTableWidget;
class QPushButton;

namespace orvia::modules::organisation {

class TTAX007_5DlgForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAX007_5DlgForm(QWidget* parent = nullptr);

    // Reads the posts in their display order.
    void Open();
    void MoveUp() { move(-1); }
    void MoveDown() { move(1); }
    // Writes the order shown; true when it was stored.
    bool Save();
    QStringList Names() const;
    int CurrentRow() const;
    void SetCurrentRow(int row);

    QTableWidget* GridShift = nullptr;
    QPushButton *btnUp = nullptr, *btnDown = nullptr, *btnSaveData = nullptr, *btnCancel = nullptr;

private:
    void move(int by);
};

} // namespace orvia::modules::organisation
