#pragma once
// The dialog "过滤列筛选": which columns of a list grid get a control in the
// grid's quick-filter bar, and in which order. The bar fills it from its grid
// and the fields already chosen and, on OK, takes the chosen fields as a
// comma list of upper-case names.

#include "framework/controls/TSelectItems.h"
#include "platform/ui/Form.h"

class QAction;
class QListWidget;
class QPushButton;

namespace orvia {

class TDBGrid;

class TDialogFilterDataSet : public TForm {
    Q_OBJECT
public:
    explicit TDialogFilterDataSet(QWidget* parent = nullptr);

    QListWidget* lbUnselect;
    QListWidget* lbSelected;
    QAction* actSelect;
    QAction* actUnselect;
    QAction* actUp;
    QAction* actDown;
    QAction* actSelectAll;
    QAction* actUnSelectAll;
    QPushButton* BitBtn1;
    QPushButton* btnCancel;

    // Only with AllowFields are fields other than the chosen ones offered.
    bool AllowFields = false;
    void SetExcludedFields(const QString& commaText);
    // Fills the lists from the grid's columns and the chosen comma list (a
    // chosen name without a column is dropped).
    void LoadFromGridEh(TDBGrid& grid, const QString& chosen);
    // The chosen fields in list order, upper case, joined with ",".
    QString GetChosenFields() const;
    TSelectItems& SelectItems() { return m_items; }

private:
    void fillLists();
    void updateActions();
    void move(bool toChosen);

    TSelectItems m_items;
    QStringList m_excluded;
};

} // namespace orvia
