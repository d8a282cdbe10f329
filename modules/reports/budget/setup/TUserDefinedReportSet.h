#pragma once
// "全面预算统计表报表设置" as a tree: on the page "报表结构" the chart of the
// budget reports by their parent report; on the page "报表" the items of one
// report as a tree and a list, each item with either a row formula or a
// budget value ("预算值", column COL1) and an execution value ("执行值",
// COL2), entered by hand ("录入"), fetched ("取数") or taken from an item of
// a sub-report ("取其它预算"). Reports are added, changed and deleted
// through the registration form kept hidden behind the window.

#include "modules/reports/budget/BudgetWindows.h"
#include "modules/reports/budget/setup/TBudgetItemTreeForm.h"

#include <QHash>
#include <functional>

class QButtonGroup;
class QLabel;
class QTabBar;

namespace orvia {
class TTreeChartGrid;
}

namespace orvia::modules::budget {

class TTAF221_ProjSelForm;

class TUserDefinedReportSet : public TBudgetItemTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TUserDefinedReportSet(QWidget* parent = nullptr);

    void SetReport(const QString& reportNo);
    void FillReportTabs(const QString& reportNo);
    virtual void ShowReportChart();
    virtual void ShowItemSetup();
    // After the registration form saved or deleted a report.
    virtual void RefreshReports();
    // The chart rebuilt from the budget reports, on its current report.
    void RebuildChart();
    // The report of the chart's current cell (the list's current report without one).
    QString ChartReport() const;
    // Makes the chart's cell of the report current.
    bool SelectChartReport(const QString& reportNo);

    // The item's formula kind and its two values as the dialog shows them.
    enum ValueKind { Entered = 0, Other = 1 };
    bool RowFormulaChosen() const;
    void ChooseRowFormula(bool row);
    void ChooseExecKind(ValueKind kind);
    void ChooseBudgetKind(ValueKind kind);
    QString RowExpression, ExecExpression, BudgetExpression, SubReportNo;
    // The shown texts of the list's values.
    QString BudgetText(const QString& stored, bool rowFormula) const;
    QString ExecText(const QString& stored, bool rowFormula) const;

    TADODataSet datasetReports;
    QTabBar* TabControlTop = nullptr;
    QTabBar* tbcNavigation = nullptr;
    TTreeChartGrid* TreeChartGrid = nullptr;
    QLabel *RowExpr = nullptr, *ExecExpr = nullptr, *BudgetExpr = nullptr;
    QButtonGroup *wwRadioGroup1 = nullptr, *wwRadioGroup2 = nullptr, *wwRadioGroup3 = nullptr;
    // The formula editor (tests answer it); empty: the module's.
    FormulaEditor editFormula;
    // Runs the choice of a sub-report's item, filled (tests answer it); empty: modally.
    std::function<int(TTAF221_ProjSelForm&)> runItemChoice;
    // The chosen sub-report's item tree the choice shows.
    TADODataSet dsTreeSetBudgetExpr;
    // The parents the item dialog offers: "全部" and the current report's items.
    TADODataSet dsParents;
    std::function<bool()> runBatchEntry;

protected:
    void FormCreate() override;
    void SetFormState(uint8_t state) override;
    void BeforeShowInputDialog() override;
    void DoPost() override;
    void AfterBillSaved() override;
    void ReportChanged(const QString& reportNo) override;
    // The item's formulas into the dialog.
    void LoadItemFormulas();

    bool m_formulaOnly = false;

private:
    void makePages();
    void makeFormulaPanel();
    void makeActions();
    void reloadLookups();
    void prepareRule();
    void showValues();
    void setRowFormula();
    void setExecFormula();
    void setBudgetFormula();
    void reportAction(const char* action);
    void importItems();
    void batchEntry();
    void requery();
    QString shownOf(const QString& stored, const QHash<QString, QString>& names) const;
    QString otherBudgetText(const QString& stored) const;

    QHash<QString, QString> m_rowNames, m_cellNames;
    struct Project {
        QString name, reportName;
    };
    QHash<QString, Project> m_allProjects;
    QHash<QString, QString> m_cells; // item|column -> expression
    std::vector<Event<TField&, QString&, bool>::Connection> m_texts;
    bool m_fillingTabs = false;
};

} // namespace orvia::modules::budget
