#pragma once
// "字段选择窗": which fields of the list and of each child grid the extended
// display of the opportunity list shows, whether a grid's fields are merged into
// one column, and how high the list's rows are. One page per grid, each a
// "细表字段选择窗" of the grid's view; "确认" stores every page's choice for
// the operator.

#include "framework/dialogs/TDialogFilterDataSet.h"
#include "framework/forms/TvqDialog.h"
#include "modules/projects/opportunities/TOpportunityExtension.h"

class QCheckBox;
class QComboBox;
class QTabWidget;

namespace orvia::modules::projects {

// The fields of one view, those chosen on the right; "是否合并字段：" beside.
class TTDF005_1_SetForm : public TDialogFilterDataSet {
    Q_OBJECT
public:
    explicit TTDF005_1_SetForm(QWidget* parent = nullptr);
    // Offers the view's captioned columns (without `excluded`), `chosen` on the right in its order.
    void LoadFromView(const QString& view, const QStringList& chosen, const QStringList& excluded = {});
    QStringList ChosenFields() const;
    QCheckBox* IfUnion = nullptr;
    QWidget* UnionPanel = nullptr;
};

class TTDF005_1_AllSetForm : public TvqDialog {
    Q_OBJECT
public:
    TTDF005_1_AllSetForm(TOpportunityExtension& extension, QStringList extendedColumns, int rowHeight, QWidget* parent = nullptr);

    // A page for the grid: the list's own ("gridResult") or one of the child grids.
    void AddGridPage(const QString& mark, const QString& caption);
    TTDF005_1_SetForm* Page(const QString& mark) const;
    QTabWidget* Pages() const { return m_pages; }
    // "设置表格行高:": 1 to 10 times the default height.
    QComboBox* RowHeight() const { return m_rowHeight; }
    int RowFactor() const;
    // "确认": every page's choice stored, the dialog closed with OK.
    void Confirm();

private:
    TOpportunityExtension& m_extension;
    QStringList m_extendedColumns;
    std::vector<TExtensionChoice> m_stored;
    QTabWidget* m_pages = nullptr;
    QComboBox* m_rowHeight = nullptr;
};

} // namespace orvia::modules::projects
