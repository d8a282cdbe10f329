#pragma once
// "员工收入统计表": the registered income of approved bills by business day,
// employee, company, department and payment kind, a column of gross pay per
// income kind (in the kinds' order) beside the totals of income, tax, what is
// granted, what is not yet and what is paid.

#include "modules/payroll/reports/TIncomeKindsReportForm.h"

class QCheckBox;

namespace orvia::modules::payroll {

class TTCE001ReportForm : public TIncomeKindsReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE001ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* qIncomeKindNo = nullptr;
    QCheckBox* GrantCheck = nullptr; // "只显示已发:"
    QCheckBox* PayCheck = nullptr;   // "只显示已付:"
    // The income-kind columns of the last query: field and kind name, in order.
    QList<std::pair<QString, QString>> KindColumns;

    QString ConditionText() override;

protected:
    // The kinds made columns: the chosen ones, else every kind.
    void ReadKindColumns() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void GetColumnOrder(QString& columns) override;
    void SetupDataSetFields(TDataSet& dataSet) override;

private:
    QList<QString> m_kindNos;
};

} // namespace orvia::modules::payroll
