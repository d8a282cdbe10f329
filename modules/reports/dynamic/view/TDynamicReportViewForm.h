#pragma once
// "自定义动态报表": one dynamic report (TAF220, items in TAF221, their
// formulas in TAF222) over a range of months and chosen companies: per item
// the opening balance, every month's amount and the running totals, computed
// by the statement calculator on the report form's formatted page. On top of
// the page: all-zero items hidden, a monthly, quarterly or yearly display,
// growth and structure percentages (TReportAnsy) switched without computing
// again, the trend of checked items and the voucher behind a cell.
//
//     TDynamicReportViewForm view(nullptr, "0110", "N3540");
//     view.EmptyRun = true;                      // the desk's first run shows the items
//     view.Action("actQuery")->Execute();

#include "framework/data/formula/ReportAnsy.h"
#include "framework/forms/reports/TvqReportFormExtend.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace orvia {
class TActiveReport;
class TRadioGroup;
class TReportCalculate;
class TSetProcdure;
class TvqLookUpComboBox2;
}

namespace orvia::modules::dynamic {

class TDynamicReportViewForm : public TvqReportFormExtend {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDynamicReportViewForm(QWidget* parent = nullptr);
    TDynamicReportViewForm(QWidget* parent, const QString& columnFlags, const QString& reportNo);
    ~TDynamicReportViewForm() override;

    // The report and its column flags (four "0"/"1"; any other text is "0100").
    void SetReport(const QString& columnFlags, const QString& reportNo);
    static QString NormalisedFlags(const QString& flags);

    QString ReportNo;
    QString ColumnFlags = QStringLiteral("0100");
    QDate StartMonth;
    QDate EndMonth;
    // Until the first query has run: that query shows the items without figures.
    bool EmptyRun = false;

    // --- the condition panel --------------------------------------------------------
    QWidget* ConditionPanel = nullptr;
    TvqLookUpComboBox2* qComNo = nullptr;
    QDateEdit* dtpBegin = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QCheckBox* CheckNullRow = nullptr;
    TRadioGroup* ReportTypeGroup = nullptr; // 月报, 季报, 年报
    // Not in the layout: the comparison and the analysis.
    QWidget* AnsyPanel = nullptr;
    TRadioGroup* CompareGroup = nullptr; // 环比, 同比
    QRadioButton* AnsyGroup0 = nullptr;  // 金额
    QRadioButton* AnsyGroup1 = nullptr;  // 增长百分比
    QRadioButton* AnsyGroup2 = nullptr;  // 结构百分比
    QPushButton* BNCompNo = nullptr;     // 结构比基点项目
    QTimer* Timer = nullptr;

    std::unique_ptr<TReportCalculate> Calculator;
    TReportAnsy FReportAnsy;

    // Validates the range and the companies and sets up the calculator; true when the query may run.
    bool PrepareCalculation();
    // The structured condition every get-data call of the run applies.
    QString BuildCondition() const;
    // "ReportItemName", ",beginning", the month and running-total columns by the flags.
    QString BuildColumnList() const;
    virtual void RunAnalysis();
    // The chosen companies, or every company in use when none is chosen.
    QStringList CompanyList() const;
    void CheckNullRowClick();
    void TypeGroupChange();
    void AnsyGroup0Click();
    void BNCompNoClick();
    // A moment after a run: every level opens.
    virtual void TimerTimer();
    // Shows the base item choice of structure percentages modally; tests answer in its place.
    std::function<int(TSetProcdure&)> RunBaseItemDialog;
    // The report items in tree order (an item, then its children), with their names indented.
    QList<std::pair<QString, QString>> ReportItems() const;
    TActiveReport* ActiveReport() const;

    // --- the framework's slots ------------------------------------------------------
    void SetPope() override;
    void FillReportTree(TClientDataSet& rows) override;
    void GetTrendPeriods(QStringList& fields) override;
    void AfterQuery(TDataSet& result) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void GetColumnOrder(QString& columns) override;
    bool UseTempView() override { return false; }
    void ReviewGridDblClick() override;
    void CreatePages() override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void ApplyDataLimits() override;
    bool CheckQueryConditions() override;
    bool ShowLayoutButtons() override { return false; }

protected:
    void FormCreate() override;
    void FormShow() override;

    void recalculate();
    // Each item finds its row of the shown rows again by its ID.
    static void rebookmarkItems(TActiveReport& report);
    // A query with real conditions has run: option changes recompute from then on.
    bool m_reportMade = false;
    bool m_emptyRunBeforeQuery = false;

private:
    void buildConditionPanel();
};

} // namespace orvia::modules::dynamic
