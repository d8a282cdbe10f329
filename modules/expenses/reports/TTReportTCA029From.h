#pragma once
// The period quota statistics: per month, quarter or year of the range, each
// employee's quota in force on a subject with the claims on it in the period,
// what they took and what the quota leaves, filtered by department, employee
// and quota subject and summed by the groups chosen.

#include "modules/expenses/reports/TApportionedReports.h"

class QSpinBox;

namespace orvia::modules::expenses {

class TTReportTCA029From : public TSubjectLevelsReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTReportTCA029From(QWidget* parent = nullptr);
    QString ConditionText() override;

    TRadioGroup* QAreaCourseType = nullptr;
    QSpinBox *QSeasonYearFrom = nullptr, *QSeasonFrom = nullptr, *QSeasonYearTo = nullptr, *QSeasonTo = nullptr;
    QSpinBox *QYearFrom = nullptr, *QYearTo = nullptr;
    TvqLookUpComboBox2* QSubjectNoSelect = nullptr;
    // The first and the last day of the periods the condition covers.
    QDate FirstDay() const;
    QDate LastDay() const;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    QString SubjectField() const override;

private:
    void ShowPeriodType();
    QWidget *m_quarters = nullptr, *m_years = nullptr;
};

} // namespace orvia::modules::expenses
