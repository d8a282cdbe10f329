#pragma once
// "预算统计表": the expense budgets valid within a range of days with what
// each has taken (its claims and its split budgets' claims in force, those in
// approval too when asked), paid, left and its execution rate, summed by the
// groups chosen; a group's rate is its claims over its budgets.

#include "modules/expenses/reports/TBudgetReportForm.h"

namespace orvia::modules::expenses {

class TTCA002_01ReportForm : public TBudgetReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA002_01ReportForm(QWidget* parent = nullptr);

    QString ConditionText() override;

    TRadioGroup* qAreaCourseTypeNo = nullptr;
    // A paid amount: the payment window over every budget listed, the clicked one open.
    void OpenSourceBill(const QString& columnFieldName) override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void AfterQuery(TDataSet& result) override;
};

// "预算科目统计表": the budget lines by expense subject with what the budget
// form shows for them (budgeted, adjusted, used, left) and the rate, of the
// budgets of a period type and range; a used amount traces the claims on the
// line's subject and below it.
class TTCA002ReportForm : public TBudgetReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA002ReportForm(QWidget* parent = nullptr);

    QString ConditionText() override;

    TRadioGroup* QAreaCourseType = nullptr;
    // The expense subjects of the current expenses.
    TvqLookUpTreeView* ReportSubjectNo1 = nullptr;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    QString TracedSubject() override;
};

} // namespace orvia::modules::expenses
