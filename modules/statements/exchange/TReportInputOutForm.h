#pragma once
// "报表导入导出" ("TAC070_1"): the statements stored per company and month,
// with the export of blank templates ("导出报表模板") and of the current row's
// stored statement ("导出报表数据") as fill-in workbooks, and the import of
// filled-in workbooks ("导入"), each after the choice of the templates.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/statements/exchange/TReportInputOutRule.h"

#include <functional>
#include <memory>

namespace orvia::modules::statements {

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
    // The list's condition from the query panel (company, template, months).
    TSqlCondition QueryCondition() const { return GetQueryCondition(); }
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
    bool chooseTemplates(std::vector<TStatementTemplate>& templates, const QString& title);
    void runExport(const QString& defaultName, int mode);
    TReportInputOutRule& engine();
    // Runs the work; an error is shown.
    void shielded(const std::function<void()>& work);

    std::unique_ptr<TReportInputOutRule> m_engine;
};

} // namespace orvia::modules::statements
