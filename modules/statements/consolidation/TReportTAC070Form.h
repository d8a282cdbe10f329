#pragma once
// "合并报表模板": the statements of one or several companies over one or
// several months. The user picks a template of the form's statement, the
// companies and the months; the server values the statement (one procedure
// per statement) and the form shows its items as a tree with a column per
// month, quarter or year and the year's beginning or its cumulative figure.
// Heirs choose the statement and whether it is made from the companies'
// stored statements; the form itself is never opened.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include <QDate>
#include <functional>
#include <memory>
#include <vector>
#include <QHash>
#include <QSet>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTextEdit;

namespace orvia {
class TActiveReport;
class TRadioGroup;
class TvqLookUpComboBox2;
class TlvqFunctionReview;
} // namespace orvia

namespace orvia::modules::ledger {
class TTCC001MonthAccountForm;
}

namespace orvia::modules::statements {

class TReportTAC070Form : public TvqReportFormExtend {
    Q_OBJECT
public:
    // The statement's report object ("2015", "2013", "2022"; empty: the templates of all three) and
    // its procedure (empty: the one of the template's object); from-data 1: made of stored
    // statements; a working paper shows the adjustments and offsets beside each item's figure.
    TReportTAC070Form(QWidget* parent, const QString& reportObject, const QString& procedure, int fromData, bool workingPaper = false);
    ~TReportTAC070Form() override;

    QComboBox* TemplateNo = nullptr;
    TvqLookUpComboBox2* qCom = nullptr;
    QDateEdit* DateTimePickerFrom = nullptr;
    QDateEdit* DateTimePickerTo = nullptr;
    QRadioButton* checkSingle = nullptr;
    QRadioButton* checkMulti = nullptr;
    TRadioGroup* ReportGroup = nullptr;
    QCheckBox* CheckNullRow = nullptr;
    QLabel* DateLabel = nullptr;
    QLabel* ToLabel = nullptr;
    QLabel* ReportGroupLabel = nullptr;
    QLabel* TemplateLabel = nullptr;
    // "含未记账凭证": the figures behind a cell count unposted vouchers too.
    QCheckBox* EnterManNo = nullptr;
    // "项目公式": the formula of the current item, shown or hidden by "显示公式".
    QWidget* panExpr = nullptr;
    QTextEdit* MemoExpr = nullptr;

    // "制表": checks the conditions, then the statement is valued and shown.
    void actQueryExecute();
    // "查看调整凭证": the adjustment vouchers of the current item in the statement's companies and months.
    void ActAdjustVoucherExecute();
    std::function<int(class TViewAdjustVoucherForm&)> RunAdjustVoucherWindow;
    // "工作底稿": a working paper of each month of the statement made, tagged yyyyMM, and for the
    // income and cash-flow statements one of the months to date (tag -1), unless that is January alone.
    struct TWorkingPaperItem {
        QString Caption;
        int Tag = 0;
    };
    std::vector<TWorkingPaperItem> WorkingPaperItems() const;
    // Opens the working paper of an item's tag over the statement's template and companies.
    void OpenWorkingPaper(int tag);
    // Runs the working paper in place of showing it modally (tests).
    std::function<void(TReportTAC070Form&)> RunWorkingPaper;

    // A double click on a figure: the rows behind the get-data function of the item's formula for
    // the column's period. Items with items below them, and columns of no period, have none.
    void ShowCellFunction(const QString& fieldName);
    std::function<void(TlvqFunctionReview&)> RunFunctionReview;
    // "显示公式"/"隐藏公式".
    void actShowHideExprExecute();
    // The formula of the current item as the user reads it; empty without one.
    QString ShownFormula() const;
    // "预结账": the general ledger's pre-closing of the statement's (first) company.
    void actPreRecKonExecute();
    std::function<void(ledger::TTCC001MonthAccountForm&)> PrepareClosingForm;
    // "导出": the plain grid or, asked for, the accounting layout of a one-month statement.
    void actExportExcelExecute();
    // Answers the export choice (tests): 0 cancels, 1 the grid, 2 the accounting layout.
    std::function<int()> RunExportChoice;

    // Chooses the template by number; false when the list has none such.
    bool SelectTemplate(const QString& templateNo);
    // The period columns shown, in their order (after "项目", "年初数" before, "累计数" after).
    QStringList ShownPeriodColumns() const;

    // Stored statements shown for one company (the view of a saved month),
    // which a consolidation otherwise refuses.
    bool ViewsOneCompany = false;

    const QString ReportObject;
    const QString ProcedureName;
    const int FromDataMode;
    const bool WorkingPaper;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void CreatePages() override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void ApplyDataLimits() override;
    bool UseTempView() override { return false; }
    void GetTrendPeriods(QStringList& fields) override;

private:
    void buildConditionPanel();
    void loadTemplateList();
    bool checkConditions();
    void fetchStatementData(TActiveReport& report);
    void applyPeriodColumns();
    void arrangePeriodControls();
    void setDefaultMonths();
    void recalculate();
    void showItemFormula();
    void loadItemFormulas();
    QStringList chosenCompanies() const;
    QString companyNames() const;
    TActiveReport* activeReport() const;

    QString procedureOfTemplate() const;
    bool isBalanceSheet() const;

    QHash<QString, QString> m_objects; // template -> report object
    QString m_template;
    QDate m_first, m_last;
    QStringList m_companies;
    bool m_made = false;
    bool m_shown = false;
    QHash<QString, QString> m_formulas; // item -> stored formula
    QSet<QString> m_united;              // items consolidation fills
    std::unique_ptr<ledger::TTCC001MonthAccountForm> m_closing;
    Event<TDataSet&>::Connection m_scrolled;
};

} // namespace orvia::modules::statements
