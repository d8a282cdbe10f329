#pragma once
// "报表导入导出" ("TAC070_1"): the statements stored per company and month,
// with the export of blank templates ("导出报表模板") and of the current row's
// stored statement ("导出报表数据") as fill-in workbooks, and the import of
// filled-in workbooks ("导入"), each after the choice of the templates.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/statements/exchange/TReportInputOutRule.h"

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QTimer;

namespace orvia {
class TSigleNaviTreeView;
class TvqQueryInputDialog;
}

namespace orvia::modules::statements {

class TReportTAC070Form;

class TReportInputOutForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportInputOutForm(QWidget* parent = nullptr);
    ~TReportInputOutForm() override;
    static TBillFormDescriptor Describe();

    void ExportTemplates();
    void ExportStatement();
    void ImportStatements();
    // "报表模板选择": ticks the templates; false to stop. Tests answer it.
    std::function<bool(std::vector<TStatementTemplate>& templates)> runTemplateChoice;
    // A company a sheet names that the account set lacks, added in the company
    // window with the name typed (the user completes and saves it there).
    bool AddCompany(const QString& name);
    std::function<void(TvqBaseInputForm& companies)> runCompanyForm;
    // "公司导航": one node per company in use, those whose general ledger is
    // open first; a node reloads the list with that company's statements.
    TSigleNaviTreeView* CompanyTree() const { return m_companies; }
    QString ChosenCompany() const;
    bool ChooseCompany(const QString& comNo);
    // The filter bar, applied to the loaded list: the template ("报表名称:")
    // and the months "起止日期:" … "到" ….
    QComboBox* TemplateBox() const { return m_template; }
    QDateEdit* MonthFrom() const { return m_monthFrom; }
    QDateEdit* MonthTo() const { return m_monthTo; }
    // Started once when a month picker is left with another text than it had.
    QTimer* RefilterTimer() const { return m_refilter; }
    void ApplyListFilter();
    // "报表数据查询窗" (查询): a company ("公司名称:") and a month ("结账年月:");
    // 确定 chooses the company's node and reloads the list with that company's
    // statements of that month (either left empty: all). Tests answer the
    // window through runQueryWindow in place of its modal run.
    void ShowQueryWindow();
    std::function<void(TvqQueryInputDialog& window)> runQueryWindow;
    // "查看": the current row's stored statement in its statement window (the
    // balance sheet, income or cash-flow statement made of stored statements),
    // for the chosen company and the row's month; a user report's row opens
    // none. Tests answer the window through runStatementView.
    void ViewStatement();
    std::function<void(TReportTAC070Form& view)> runStatementView;
    // The default name of the current row's data workbook: "公司2026年3月报表".
    QString StatementFileName() const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("FinanceDataID"); }
    QString GetOrderFieldName() const override { return QStringLiteral("ReportName,TotalCheckoutDt"); }
    TSqlCondition GetQueryCondition() const override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildNavigation();
    void reloadCompany();
    bool chooseTemplates(std::vector<TStatementTemplate>& templates, const QString& title);
    void runExport(const QString& defaultName, int mode);
    TReportInputOutRule& engine();
    // Runs the work; an error is shown.
    void shielded(const std::function<void()>& work);

    std::unique_ptr<TReportInputOutRule> m_engine;
    // Children of the form.
    TSigleNaviTreeView* m_companies = nullptr;
    QComboBox* m_template = nullptr;
    QDateEdit* m_monthFrom = nullptr;
    QDateEdit* m_monthTo = nullptr;
    QTimer* m_refilter = nullptr;
    QString m_enteredText[2];
    bool m_prepared = false;
};

} // namespace orvia::modules::statements
