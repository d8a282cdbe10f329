#pragma once
// "支出申请统计表": the expense applications with what their claims used and
// what is left, filtered by the day applied for, department, employee,
// external unit, contract and project, summed by the groups chosen, the rate
// of a group its claimed over its applied amount. Applications nothing was
// claimed on are left out on asking.

#include "modules/expenses/reports/TApportionedReports.h"

class QCheckBox;
class QLineEdit;

namespace orvia::modules::expenses {

class TReportTCA027From : public TSubjectLevelsReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCA027From(QWidget* parent = nullptr);
    QString ConditionText() override;

    TvqLookUpComboBox2 *qExteriorUnitNo = nullptr, *QBatch = nullptr;
    QLineEdit* QContractNo = nullptr;
    QCheckBox* UnExpensedBox = nullptr;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetupFieldEvents(TDataSet& dataSet) override;
    QString SubjectField() const override;
};

} // namespace orvia::modules::expenses
