#pragma once
// "全面预算统计表报表设置": the budget reports listed on the left, the
// structure of the current one on the right: one row per item in tree order,
// one column per report column under its "|" titles, each cell showing which
// formula gives its value, and the clicked cell's formula in words below.
// Items are saved structure-only (their formulas stay); row, column and cell
// formulas, copy and paste and the entry cells are set from the structure.
// The report list loads the structure of the report it rests on for 200 ms.

#include "modules/reports/budget/BudgetWindows.h"
#include "modules/reports/budget/setup/StructureFormulas.h"
#include "modules/reports/budget/setup/TBudgetItemTreeForm.h"

#include "platform/db/ClientDataSet.h"

#include <QPointer>
#include <functional>

class QMenu;
class QPlainTextEdit;
class QTimer;

namespace orvia {
class TDBGrid;
class TGridColumnAutoFit;
}

namespace orvia::modules::budget {

class TTAF230Form;
class TTAF220Report_ApplyPopeFrm;
class TTAF221_1_SelectCheckModeFrm;
class TTAF221_1_CheckPopeFrm;
class TTAF221_PopeListForm;
class TTAF220ViewManFrm;
class TTAF220_ViewManListFrm;

struct TCurrField {
    QString FieldName, DisplayLabel, Value;
};

class TTAF221_1Form : public TBudgetItemTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF221_1Form(QWidget* parent = nullptr);

    // The structure view of the report (also from the work area).
    void ShowReport(const QString& reportNo);
    void SelectReport(const QString& reportNo);
    // The report list read again, back on its report.
    void ReloadReportList();
    // The report list's menu (行, 列, 取数设置, 复制/粘贴公式, 刷新) for a host.
    QMenu* ActionMenu() const { return m_actionMenu; }
    // The name of the current report (the work area's title).
    QString CurrentReportName();

    // The clicked cell or title of the structure.
    void ClickCell(const QString& fieldName);
    void ClickTitle(const QString& fieldName);
    const TCurrField& CurrentField() const { return m_current; }
    bool ReportColumnClicked() const { return m_reportColumn; }
    // The text the window shows for a cell of the structure.
    QString CellText(const QString& item, const QString& column) const;
    // 双击: the row-or-column choice for a cell without formula that has both.
    void CellDoubleClicked();

    TADODataSet DataSetReportNavigation;
    TClientDataSet datasetStruct;
    TDBGrid* GridReportNavigation = nullptr;
    TDBGrid* gridStruct = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QTimer* TimerReportNavigation = nullptr;
    // Fits the structure's columns to their titles and cells after each load (a child of the grid).
    TGridColumnAutoFit* ColumnFitter = nullptr;
    // How often the structure was loaded (the report list's timer loads it once per rest).
    int StructureLoads = 0;
    // The formula editor (tests answer it); empty: the module's registered one.
    FormulaEditor editFormula;
    // The row-or-column choice of a cell (tests answer it); empty: TTAF221_1SelectExpFrm.
    std::function<bool(const QString& item, const QString& column)> chooseCellSource;
    // The batch entry (tests answer it); empty: TTAF221_BatchSetExprForm.
    std::function<bool()> runBatchEntry;
    // The rights and viewer windows made ready before they run (tests answer their choices and runs).
    std::function<void(TTAF220Report_ApplyPopeFrm&)> prepareApplication;
    std::function<int(TTAF221_1_SelectCheckModeFrm&)> runCheckMode;
    std::function<void(TTAF221_1_CheckPopeFrm&)> prepareRightsView;
    std::function<void(TTAF221_PopeListForm&)> prepareApplicationList;
    std::function<void(TTAF220ViewManFrm&)> prepareViewers;
    std::function<void(TTAF220_ViewManListFrm&)> prepareViewerList;
    bool MayManageViewersHere() const { return m_mayManageViewers; }

protected:
    QWidget* GetFocusPanel() const;
    void SetPope() override;
    void FormCreate() override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void BeforeShowInputDialog() override;
    void AfterBillSaved() override;
    void ApplyResultFilter() override;
    void ReportChanged(const QString& reportNo) override;

private:
    void makeLayout();
    void makeActions();
    void refreshReport();
    void showFormulaText();
    QString currentItem() const;
    QString currentItemName() const;
    QString selectedField() const;
    bool isReportColumn(const QString& field) const;
    QString columnLabel(const QString& field) const;
    std::optional<FormulaEditResult> runEditor(const FormulaEditRequest& request);
    void setRowFormula();
    void setColumnFormula();
    void setCellFormula();
    void copyFormula();
    void pasteFormula();
    void batchEntry();
    void sortItems();
    void sortColumns();
    TTAF230Form* columnForm();
    void columnAction(const char* action);
    void reportAction(const char* action);
    void itemsChanged();
    void importItems();
    void importStructure();
    void formulaSetup();
    void addViewers();
    void checkViewers();
    void applyToView();
    void setViewers();
    void viewerList();

    std::unique_ptr<TStructureFormulas> m_formulas;
    TCurrField m_current;
    bool m_reportColumn = false;
    struct Copied {
        int kind = 0; // 1 column, 2 row, 3 cell
        QString item, column;
    } m_copied;
    QPointer<TTAF230Form> m_columns;
    QMenu* m_actionMenu = nullptr;
    std::vector<Event<TField&, QString&, bool>::Connection> m_cellTexts;
    Event<TDataSet&>::Connection m_listScroll, m_listOpen, m_structScroll;
    bool m_loading = false;
    bool m_mayManageViewers = false;
};

} // namespace orvia::modules::budget
