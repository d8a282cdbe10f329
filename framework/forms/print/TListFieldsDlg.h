#pragma once
// The column chooser of a data table in the print designer ("列表字段选择框"):
// the hidden columns on the left ("隐藏列"), the shown ones on the right
// ("显示列") in the order they print. The caller adds the items (selected =
// shown) and fills the lists; after OK it reads the selected walk.

#include "framework/dialogs/TTwoListFieldDialog.h"

#include <functional>

class QPushButton;

namespace orvia {

class TListFieldsDlg : public TTwoListFieldDialog {
    Q_OBJECT
public:
    explicit TListFieldsDlg(QWidget* parent = nullptr);
    void Fill() { fillLists(); }
    QPushButton* OkButton() const { return m_ok; }

    bool Execute();
    // Runs the shown dialog in place of the user (tests); none: ShowModal().
    static void SetRunner(std::function<int(TListFieldsDlg&)> runner);

private:
    QPushButton* m_ok;
};

} // namespace orvia
