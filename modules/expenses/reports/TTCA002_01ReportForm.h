#pragma once
// "预算统计表": the expense budgets valid within a range of days with what
// each has taken (its claims and its split budgets' claims in force, those in
// approval too when asked), paid, left and its execution rate, summed by the
// groups chosen; a group's rate is its claims over its budgets. Either the
// budgets never split and the monthly splits are listed, or the budgets that
// are not a split of another.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

#include <functional>

class QCheckBox;
class QLineEdit;

namespace orvia::modules::expenses {

class TTCA002_01ReportForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA002_01ReportForm(QWidget* parent = nullptr);

    QString ConditionText() override;

    TvqLookUpTreeView* QDeptNo = nullptr;
    QLineEdit* QContractNo = nullptr;
    TvqLookUpComboBox2 *QBatch = nullptr, *qBudgetKindNo = nullptr;
    TRadioGroup* qAreaCourseTypeNo = nullptr;
    QCheckBox *CheckBoxFJ = nullptr, *UnAuditBox = nullptr, *ZXKMVisibe = nullptr;
    // How the trace of a claimed amount is shown (tests answer it); empty: modally.
    std::function<int(TvqRootForm&)> RunDialog;
    // A claimed amount: the claims behind it (one opens at once, none shows nothing).
    void OpenSourceBill(const QString& columnFieldName) override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void SetupFieldEvents(TDataSet& dataSet) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void AfterQuery(TDataSet& result) override;
};

} // namespace orvia::modules::expenses
