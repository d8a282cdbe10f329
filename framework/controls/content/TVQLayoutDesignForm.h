#pragma once
// The dialog "布局设计窗": rows, columns, spacing and row height (or fitting
// heights) of a block layout, or in list mode the number of list columns
// only. The host copies the values in before and out after an OK.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {

class TVQLayoutDesignForm : public QDialog {
    Q_OBJECT
public:
    explicit TVQLayoutDesignForm(QWidget* parent = nullptr);

    double Spacing = 0.5; // in characters
    int RowCount = 3;
    int ColCount = 3;
    int RowHeight = 8; // in text lines
    bool AdaptRowHeight = false;
    int Mode = 0; // 0 block layout, 1 list columns only

    // Checks the edits; shows the first failure and answers false.
    bool Validate();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CheckBoxAdaptRowHeightClick();
    void arrange();
    QLabel* label(const char* name, const QString& caption);
    QLineEdit* edit(const char* name);

    QWidget* m_setPanel;
    QLabel *m_labelRowNum, *m_labelColNum, *m_labelRowSB, *m_labelSBUnit, *m_labelAdapt, *m_labelRowHeight,
        *m_labelRowHeightUnit;
    QLineEdit *m_rowNum, *m_colNum, *m_rowSB, *m_rowHeight;
    QCheckBox* m_adapt;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// The check shared by the layout dialogs: rows × columns may not pass 30 blocks.
inline constexpr int MaxLayoutBlocks = 30;
QString tooManyBlocksText(); // "区域不能大于30块"
// The layout edits take digits and Backspace only; with `point` also ".".
void installLayoutKeyFilter(QLineEdit* edit, bool point);

} // namespace orvia
