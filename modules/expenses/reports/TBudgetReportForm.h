#pragma once
// What the two budget reports have alike: the executing department, contract,
// project and budget kind conditions, the split switch ("显示月度分解预算":
// the monthly splits and the budgets never split, else the budgets that are
// no split), claims in approval counted on asking, the rate shown as a
// percentage, the rows nothing was claimed on hidden on asking without a new
// query, and a claimed amount tracing the claims behind it (one claim opens
// at once, none shows nothing).

#include "modules/purchasing/reports/TPurchaseReportForm.h"

#include <functional>

class QCheckBox;
class QLineEdit;

namespace orvia::modules::expenses {

class TBudgetReportForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    struct Kind {
        const char* className;
        const char* title;
        const char* procedure;
        const char* claimedColumn; // the amount that traces its claims
        const char* unclaimedCaption;
    };
    TBudgetReportForm(const Kind& kind, std::vector<TColumn> columns, QWidget* parent = nullptr);

    TvqLookUpTreeView* QDeptNo = nullptr;
    QLineEdit* QContractNo = nullptr;
    TvqLookUpComboBox2 *QBatch = nullptr, *qBudgetKindNo = nullptr;
    QCheckBox *CheckBoxFJ = nullptr, *UnAuditBox = nullptr, *ZXKMVisibe = nullptr;
    // How the trace of a claimed amount is shown (tests answer it); empty: modally.
    std::function<int(TvqRootForm&)> RunDialog;
    void OpenSourceBill(const QString& columnFieldName) override;

protected:
    // The condition rows of both, after the report's own.
    void AddBudgetConditions();
    void AddBudgetTerms(ReportTerms& terms);
    // The subject whose claims (and those below it) a traced amount counts; empty: every claim of the budget.
    virtual QString TracedSubject() { return {}; }
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void SetupFieldEvents(TDataSet& dataSet) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void AfterQuery(TDataSet& result) override;

private:
    Kind m_kind;
};

} // namespace orvia::modules::expenses
