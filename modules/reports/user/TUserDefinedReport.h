#pragma once
// "自定义报表": the window in which an operator runs a budget statistics
// report (a TAF220 report of list kind 1): its items as rows, its columns
// once per condition of the run (a month, a quarter, a company ...) with the
// conditions and the columns as two title rows. Beside the grid: the list of
// the reports the operator may view, the report's own parameters, the
// formula behind a cell, the trend of checked rows, the swap and filter of
// the two title rows, and the drill into the sub-report linked to a row.
//
// The run is synchronous and holds the program's report lock while it lasts;
// the data server refuses a run of a report its operator may not view.
//
//     TUserDefinedReport window;          // hosted: OpenReport / ShowReport
//     window.OpenReport("YS001");
//     window.Action("actQuery")->Execute();

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/formula/ReportLookups.h"
#include "framework/forms/customreports/ConditionControls.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "framework/reports/user/ReportStructure.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class QDateEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeWidget;

namespace orvia {

class TMyNaviTree;
class TUersCalculate;
class TvqLookUpComboBox2;

class TUserDefinedReport : public TvqReportFormExtend {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TUserDefinedReport(QWidget* parent = nullptr);
    ~TUserDefinedReport() override;

    // --- for the page hosts ------------------------------------------------------------
    // Makes the report current with its own condition panel and name, shows the window.
    void OpenReport(const QString& reportNo);
    // As OpenReport, then the range and a run.
    void RunSubReport(const QString& reportNo, const QDate& begin, const QDate& end);
    // Makes the report current (with its own condition panel) and highlights it in the list.
    void ShowReport(const QString& reportNo);
    QString GetCurrentReportName() const { return ReportName; }
    QMenu* GetActionMenu() const { return pmAction; }
    // The host opens a report page (report, page kind) and hands back its window.
    std::function<TUserDefinedReport*(const QString& reportNo, int pageKind)> OnOpenReport;
    std::function<void(const QString& caption)> OnShowCaption;

    // --- components ---------------------------------------------------------------------
    QWidget* PanelReportNavigation = nullptr;
    QWidget* PanelNaviTitle = nullptr; // the list's title, with the button that hides it
    TMyNaviTree* LeftNaviTree = nullptr;
    QPushButton* BtnSetNaviVisible = nullptr;
    QWidget* RightBtnPnl = nullptr; // the button's place while the list is hidden
    QWidget* PanelQueryFixed = nullptr; // the range, company, department and the two title lists
    QWidget* PanelControl = nullptr;
    QDateEdit* DateTimePickerFrom = nullptr;
    QDateEdit* DateTimePickerTo = nullptr;
    TvqLookUpComboBox2* QDeptNo = nullptr;
    TvqLookUpComboBox2* qcomNos = nullptr;
    QTreeWidget* QYM = nullptr;         // 年月列表
    QTreeWidget* QColumnList = nullptr; // 列列表
    QToolButton* BtnYM = nullptr;       // drops QYM down
    QToolButton* BtnColumnList = nullptr;
    QWidget* panExpr = nullptr;
    QPlainTextEdit* MemoExpr = nullptr;
    QSplitter* ExprSplitter = nullptr;
    QTimer* TimerReportNavigation = nullptr;
    QMenu* pmAction = nullptr;
    TADODataSet DataSetReportNavigation;
    TADODataSet DataSetPrj;

    // --- state --------------------------------------------------------------------------
    QString ReportNo;
    QString ReportName;
    QDate BeginDate;
    QDate EndDate;
    QString DeptValues;
    TComGroups ConditionGroups;
    QStringList YearMonthList;
    QStringList ColumnList;
    bool FormulaShown = false;
    QString FormulaText;
    QString SubjectText;

    // The report's own parameters: FieldName, FieldChs, Type, ServiceNo, NoPathField, ListSn.
    struct TReportParameter {
        QString FieldName, FieldChs, Type, ServiceNo, NoPathField;
        int ListSn = 0;
    };
    std::vector<TReportParameter> ReadReportParameters() const;
    // The keys the engine groups the run by, from the chooser's items.
    QString GroupingKeys() const;
    // "DeptNo=…;ComNo=…;" and the condition panel's pairs.
    QString RunParameters() const;

    // --- the steps ----------------------------------------------------------------------
    void LoadNavigation();
    void MakeReportCurrent(const QString& reportNo);
    void BuildConditionPanel();
    void RunReport();
    void ShowCellFormula(int row, const QString& fieldName);
    void ToggleFormulaPanel();
    void ChangeTitles();
    void OrderColumns();
    void FillFilterTrees();
    void ApplyTitleFilters();
    void ShowTrend();
    void DrillSubReport(int row, const QString& fieldName);
    // "隐藏导航" / "显示导航".
    void BtnSetNaviVisibleClick();
    // The chooser's lists fill their frame; its first chosen entry is current.
    void pcTopChange();
    // "列表字段": the base's column dialog without the item names, which stay second.
    void ViewColumns();
    // The query page as a strip: 30 for the range and the rest, 25 a row of the report's parameters.
    void ArrangeQueryStrip();
    // The structure of the last run (items and value columns).
    const ReportStructure& Structure() const { return m_structure; }
    // What the last run's engine reported: its failure, and the cells it could not value.
    QString LastRunError;
    std::vector<formula::CellError> LastCellErrors;

protected:
    void AfterQuery(TDataSet& result) override;
    void InitGroupItems(TSelectItems& items) override;
    bool UseTempView() override { return false; }
    void ArrangeConditionPanels() override;
    void CreatePages() override;
    void CreateMenuByBase() override;
    void FormCreate() override;
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The date item's levels read 月, 季, 年 and one of them is chosen at a time.
    bool periodItemCurrent() const;
    void labelPeriodLevels();
    void buildComponents();
    void calculateReport(TActiveReport& report);
    void fillReportGrid();
    TDataSet* gridRows() const;
    void information(const QString& text);
    void fillTree(QTreeWidget* tree, const QStringList& entries);
    void placeRightBtnPnl();
    static QStringList checkedEntries(const QTreeWidget* tree);
    QString subReportOf(const QString& item) const;
    // Each value field's condition and column caption, whichever way round its title shows them.
    struct TTitle {
        QString condition, column;
    };
    QHash<QString, TTitle> m_titles;
    bool m_titlesSwapped = false;
    QString titleOf(const TTitle& t) const;
    ReportStructure m_structure;
    std::unique_ptr<TUersCalculate> m_calculator;
    formula::FormulaNames m_names;
    bool m_filling = false;
};

} // namespace orvia
