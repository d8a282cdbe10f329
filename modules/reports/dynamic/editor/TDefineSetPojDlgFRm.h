#pragma once
// "报表编辑窗": one dynamic report's name, viewers and maintainers, its items
// (name, level, indent, marks, order) and each item's formula. The desk loads
// a report (or none, for a new one), sets edit or view mode and shows it;
// "保存" checks the name and the items and writes everything in one call of
// the server, which numbers a new report and new items. The operations menu
// exports and imports the items, and opens the attributes and header field
// dialogs of a saved report.

#include "modules/reports/dynamic/editor/DefinitionItems.h"

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QTextEdit;
class QTimer;
class QToolButton;

namespace orvia {
class TDBGrid;
class TField;
class TAction;
class TActionList;
class TExpressionsSetDialog;
class TvqLookUpComboBox2;
namespace formula {
class TReportSetExpressionsInfo;
}
} // namespace orvia

namespace orvia::modules::dynamic {

class TDefReportAttDlgFm;
class TDefineReportheadFm;

class TDefineSetPojDlgFRm : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDefineSetPojDlgFRm(QWidget* parent = nullptr);
    ~TDefineSetPojDlgFRm() override;

    // A saved report by its number, or with an empty number a new one.
    void LoadReport(const QString& reportNo, const QString& reportName);
    void SetEditMode(bool on);
    bool EditMode() const { return m_editMode; }
    QString ReportNo() const { return m_reportNo; }
    const TDefinitionItems& Items() const { return m_items; }
    QStringList Viewers() const { return m_lists[0]; }
    QStringList Maintainers() const { return m_lists[1]; }

    void EditReport();       // "编辑" / "取消"
    void InsertItem();       // "插入项目" at the current row
    void DeleteItem();       // "删除项目"
    void SetExpressions();   // "设置公式", a double click on the formula
    bool SaveReport();       // "保存"; false when a check or the server refused
    void SetMen(int which);  // "设置查看人" (0), "设置维护人" (1)
    void SetAttributes();    // "报表属性设置"
    void SetTableHead();     // "设置自定义字段"
    void ExportItems();      // "导出报表项目"
    void ImportItems();      // "导入报表项目"
    // The current grid row (0-based), -1 for none.
    int CurrentRow() const;
    void SetCurrentRow(int row);

    // The formula dialog: the stored formula chosen, nullopt when cancelled. Tests answer it.
    std::function<std::optional<QString>(const QString& itemNo, const QString& stored)> EditFormula;
    // The code-table combo's multiple choice over the employees (0 viewers, 1 maintainers): the employee
    // numbers chosen, nullopt when nothing changed. Tests answer it.
    std::function<std::optional<QStringList>(int which, const QStringList& current)> ChooseMen;
    // Shows a dialog of the editor modally (attributes, header fields). Tests answer it.
    std::function<int(TvqDialog& dialog)> RunDialog;
    // The workbook of an export (save) or import (open); empty when cancelled. Tests answer it.
    std::function<QString(bool save)> ChooseFile;

    QLineEdit* edtReportName = nullptr;
    QToolButton* btnOperate = nullptr;
    QMenu* pmOperate = nullptr;
    TDBGrid* gridItems = nullptr;
    // The grid's rows: RowNo, ListSn, ReportProjNo, ReportProjName (shown indented), Level, ProjEnterQuan, the three
    // marks, Expressions, ExpressionsName (shortened display text), ReportProjName1 (plain) and DefField0.. per header leaf.
    TClientDataSet DataSetItems;
    QLabel *lblSeeMen = nullptr, *lblEditMen = nullptr;
    QTextEdit* HintEdit = nullptr;
    QTimer* HintTimer = nullptr;
    QTimer* LabelHintTimer = nullptr; // a list label's hint opens 1000 ms after the mouse came over it
    TvqLookUpComboBox2 *cmbSeeMen = nullptr, *cmbEditMen = nullptr;
    TAction *ActAppen = nullptr, *ActionOK = nullptr, *ActionCancel = nullptr, *ActDelete = nullptr, *ActSetExpressions = nullptr,
            *ActSetSeeMen = nullptr, *ActSetEidtMan = nullptr, *ActEditReport = nullptr, *actExport = nullptr, *actImport = nullptr,
            *Actsort = nullptr, *ActSetTableHead = nullptr;
    // The text a row's cell of that field shows (0-based row).
    QString CellText(int row, const QString& fieldName);
    // Types a name into a row's name cell, as the grid's editor does.
    void EditName(int row, const QString& text);

    // The formula as the grid shows it: its display text, cut after 68 GBK bytes when it passes 70.
    static QString ShortFormulaText(const QString& display);
    // The hint of the formula column at the mouse; empty for none.
    QString FormulaHint(int row) const;
    // Where a list label's hint opens: just below the label, at most as wide as the room up to the form's right edge
    // less 6 pixels (in the form's coordinates).
    QRect LabelHintArea(const QLabel& label) const;
    static constexpr int LabelHintShowMs = 1002;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void buildColumns();
    void columnMoved();
    void showLabelHint(QLabel& label);
    void postEdits();
    QLabel* m_hintLabel = nullptr;
    void appendRow();
    void refreshLabels();
    void showHint();
    bool needsSavedReport(const QString& message, const QString& editingMessage = {});
    QString displayOf(const QString& stored);
    QStringList employeeNames(const QStringList& codes) const;
    std::unique_ptr<TActionList> m_actions;
    std::unique_ptr<formula::TReportSetExpressionsInfo> m_info;
    TExpressionsSetDialog* m_formulaDialog = nullptr;
    TDefReportAttDlgFm* m_attributes = nullptr;
    TDefineReportheadFm* m_header = nullptr;
    TDefinitionItems m_items;
    QStringList m_lists[2];  // employee numbers of the viewers and maintainers
    QStringList m_leafPaths; // the header fields' columns
    QString m_reportNo, m_callerName, m_fieldNameList;
    bool m_editMode = false, m_loaded = false, m_filling = false;
    std::vector<Event<TField&, QString&, bool>::Connection> m_texts;
    std::vector<Event<TField&, const QString&>::Connection> m_edits;
    Event<TDataSet&>::Connection m_scrolled;
    int m_currentRowNo = 0; // the row whose name cell shows the plain name in edit mode
    QPoint m_hintCell{-1, -1}, m_hintMouse;
};

} // namespace orvia::modules::dynamic
