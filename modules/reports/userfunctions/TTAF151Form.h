#pragma once
// "函数布局设置": the grid of function cells of a form, designed in two
// dialogs ("布局设计": the counts, sizes, gaps and background; "函数设置": a
// cell's caption and function) with the preview following every change.
// A save writes the grid and its cells in one transaction; cells that a
// smaller grid leaves out are deleted, after the user agreed.

#include "modules/reports/userfunctions/FunctionCellGrid.h"

#include "framework/forms/TvqStandardForm.h"

#include <QMap>
#include <QFrame>
#include <QPair>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QComboBox;
class QSpinBox;
class QPushButton;

namespace orvia {
class TvqDialog;
class TvqLookUpComboBox2;
}

namespace orvia::modules::userfunctions {

class TTAF150Form;

// A cell of the preview.
class TPanelEX : public QFrame {
    Q_OBJECT
public:
    TPanelEX(int row, int column, QWidget* parent);
    int RowNo, ColNo;
    QString FunctionName;
    QLabel* Caption = nullptr;
Q_SIGNALS:
    void clicked(TPanelEX* cell);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TTAF151Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF151Form(QWidget* parent = nullptr);
    ~TTAF151Form() override;

    struct Cell {
        QString Text, FunctionNo, Name;
    };

    void LoadLayout(const QString& formNo);
    void BuildPreview();
    void SelectCell(int row, int column);
    TPanelEX* FindCell(int row, int column) const;
    // "布局设计" and "函数设置": `run` shows the dialog (tests answer in its place; modal without).
    void DesignLayout(const std::function<int(TvqDialog&)>& run = {});
    void DesignCell(const std::function<int(TvqDialog&)>& run = {});
    // Both dialogs' OK: false (with the reason shown) when nothing was saved.
    bool SaveLayout();

    TFunctionCellGrid Grid;
    QMap<QPair<int, int>, Cell> Cells;
    QString CurrentForm;
    QPoint CurrentCell; // (column, row); (0, 0) for none

    TvqLookUpComboBox2* FormNo = nullptr; // "单据对象:"
    QFrame* Preview = nullptr;
    QLabel* NoPreview = nullptr; // "无预览界面"
    // The layout dialog's edits and the cell dialog's, while one is open.
    QSpinBox *EdtRowNum = nullptr, *EdtColNum = nullptr, *EdtRowHeight = nullptr, *EdtColHeight = nullptr, *EdtRowSB = nullptr,
             *EdtColSB = nullptr;
    QPushButton* PanelBackColor = nullptr;
    QLineEdit* CellText = nullptr;
    QComboBox* CellFunctionNo = nullptr;
    // Picks the background (QColorDialog without a test's answer).
    std::function<QColor(const QColor&)> ChooseColour;
    // The function form of the chosen form ("TAF150Form_1"), made on the first show out of sight; its list is shown in
    // the cell dialog, where a double click chooses the cell's function. Null when it could not be made.
    TTAF150Form* FunctionList() const { return m_functionList; }

protected:
    void FormShow() override;

private:
    void embedFunctionList();
    void chooseListedFunction();
    QWidget* m_listHost = nullptr;
    TTAF150Form* m_functionList = nullptr;
    bool m_firstShown = false;
    void readFunctions();
    TFunctionCellGrid m_saved;
    bool m_hasLayout = false;
    QString m_layoutNo;
    QMap<QString, QString> m_functionNames; // of the current form
};

} // namespace orvia::modules::userfunctions
