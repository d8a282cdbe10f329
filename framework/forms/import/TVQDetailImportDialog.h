#pragma once
// The chooser of detail rows: the caller hands over a dataset of candidate
// rows with a boolean field "Mark", the user ticks rows, and on OK the same
// dataset is left filtered to the ticked rows (by their key) for the caller
// to read; the caller restores the dataset's filter afterwards.

#include "framework/forms/TvqDialog.h"

class QAction;
class QCheckBox;
class QPushButton;

namespace orvia {

class TDataSet;
class TDBGrid;

class TVQDetailImportDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQDetailImportDialog(QWidget* parent = nullptr);

    void SetupDetailImport(const QString& caption, const QString& keyField, TDataSet* dataSet);
    TDataSet* GetChosenRows() const { return m_rows; }
    int ChosenCount() const;
    // Ticks or clears every row (the check box over the first column).
    void ChooseAll(bool chosen);
    // Toggles the current row (a click in its "Mark" cell).
    void ToggleCurrentRow();
    // OK: the dataset filtered to the ticked rows; nothing ticked: "请选择明细记录！".
    void Post();

    TDBGrid* GridSel;
    QCheckBox* CheckBoxAll;
    QPushButton* BitBtnAuditOK;
    QAction* ActPost;

private:
    void setMark(bool chosen);
    void placeCheckBox();

    QString m_keyField;
    TDataSet* m_rows = nullptr;
};

} // namespace orvia
