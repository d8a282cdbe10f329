#pragma once
// "选择项目": the items of a sub-budget report as a tree of boxes; one item
// may be checked under each top-level item (checking another unchecks the
// first), and the checked items are the result. The sub-report may be
// changed in "下级预算:", which loads its items through the caller's rule.

#include "framework/forms/TvqDialog.h"

#include <functional>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TDataSet;
class TADODataSet;
}

namespace orvia::modules::budget {

class TTAF221_1Rule;

class TTAF221_ProjSelForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF221_ProjSelForm(QWidget* parent = nullptr);

    // The rule that loads a report's items, and the item checked at first.
    TTAF221_1Rule* Rule = nullptr;
    QString CurrentItemNo;

    // The sub-reports offered (number, name) and the one shown.
    void SetSubReports(const QList<QPair<QString, QString>>& reports, const QString& current);
    void SetItemDataSet(TADODataSet* items);
    void FillTree();
    // A click on an item's box: checked becomes unchecked and back; a
    // checked item unchecks the others under its top-level item.
    void ToggleCheck(QTreeWidgetItem* item);
    // The checked items in tree order, joined by ",".
    QString GetResult() const;
    QString SubReportNo() const;

    QComboBox* SubReport = nullptr;
    QTreeWidget* ItemTree = nullptr;

private:
    void UncheckOthers(QTreeWidgetItem* item);
    void subReportChanged();
    TADODataSet* m_items = nullptr;
    bool m_filling = false;
};

} // namespace orvia::modules::budget
