#pragma once
// The dialog "过滤列筛选": which columns of a list grid get a control in the
// grid's quick-filter bar, and in which order. The bar fills it from its grid
// and the fields already chosen and, on OK, takes the chosen fields as a
// comma list of upper-case names.

#include "framework/dialogs/TTwoListFieldDialog.h"

class QPushButton;

namespace orvia {

class TDBGrid;

class TDialogFilterDataSet : public TTwoListFieldDialog {
    Q_OBJECT
public:
    explicit TDialogFilterDataSet(QWidget* parent = nullptr);

    QAction* actSelect;
    QAction* actUnselect;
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

private:
    QStringList m_excluded;
};

} // namespace orvia
