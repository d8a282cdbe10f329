#pragma once
// "工薪报表": the granted income of the grant months by month, employee,
// company and department levels, a column per income kind of the chosen
// payment kind under "收入|" or "扣除|" with their totals, the income tax and
// what is payable, beside the employee's job number and bank account.

#include "modules/payroll/reports/TIncomeKindsReportForm.h"

class QCheckBox;
class QLineEdit;

namespace orvia::modules::payroll {

class TTCE004ReportForm : public TIncomeKindsReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE004ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* qPaymentKindNo = nullptr;
    TvqLookUpComboBox2* qIncomeKindNo = nullptr;
    QLineEdit* qGH = nullptr;
    QCheckBox* TaxCheck = nullptr;   // "只显示应税"
    QCheckBox* UnTaxCheck = nullptr; // "只显示未税"
    // Below the grid: the income kinds' and the deductions' own columns hidden, their totals kept.
    QCheckBox* IncomeDetailCheck = nullptr; // "不显示收入明细:"
    QCheckBox* MinusDetailCheck = nullptr;  // "不显示扣除明细："

    // A column of the last query: its field, its title and what it sums.
    struct TKindColumn {
        QString field, title;
        QString kindNo;    // an income kind, or "-997" total, "-998" tax, "-999" payable
        QString paymentKindNo;
        int group = 0;     // 0 none, 1 income, 2 deduction
    };
    QList<TKindColumn> KindColumns;

    QString ConditionText() override;

protected:
    void ReadKindColumns() override;
    void FormCreate() override;
    bool HasZeroColumnSwitch() override { return true; }
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void GetColumnOrder(QString& columns) override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void ApplyColumnVisibility() override;
    void AfterQuery(TDataSet& result) override;

private:
    // The income kinds the rows are read of: all (empty), the taxable or untaxed
    // ones, or the chosen ones with their tax.
    QString rowFilter() const;
    void taxSwitched(QCheckBox* checked, bool on);
};

} // namespace orvia::modules::payroll
