#pragma once
// "员工分类设置窗": the classes the checked employees hold. A class under a
// top-level class is checked or not; the top-level classes are the groups,
// and an employee holds at most one class of each group, so checking one
// unchecks the others of its group.

#include "framework/forms/TvqDialog.h"

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::organisation {

class TEmpClassDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TEmpClassDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // The tree read again, the given classes checked.
    void FillCheckTree(const QStringList& checked);
    QStringList CheckedClasses() const;

    QTreeWidget* TreeCust = nullptr;
    QPushButton* BtnOK = nullptr;
    // "员工分类编码设置": the class codes, after which the tree is read again.
    QPushButton* SelectBtn = nullptr;
    std::function<void()> OnSetClasses;
    // "确定": true when the classes were stored (the dialog then closes).
    std::function<bool()> OnConfirm;

private:
    void uncheckSiblings(QTreeWidgetItem* item);
    TADOConnection& m_connection;
};

} // namespace orvia::modules::organisation
