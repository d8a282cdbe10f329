#pragma once
// "内部银行统计表" (TCB017Report): per company the movements of its balance in
// the group's total account over the days, with the opening and closing
// balance and the bills behind them, grouped by company, month and day. A
// keeper of the total account sees the companies' totals below the rows.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QCheckBox;
class QLabel;

namespace orvia::modules::cash {

class TTCB017_ReportForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB017_ReportForm(QWidget* parent = nullptr);
    // The conditions are read on the window's thread, before the report's thread runs.
    bool SetsQueryParamsBeforeThread() const override { return true; }

    TvqLookUpComboBox2* QComNo = nullptr;
    QCheckBox *UnGath = nullptr, *UnPay = nullptr;
    QWidget* SumPanel = nullptr;
    QLabel *BeginSum = nullptr, *GetSum1 = nullptr, *PaySum1 = nullptr, *EndSum = nullptr;

    QString ConditionText() override { return {}; }
    // The company list as it would be sent now.
    QString CompanyList();
    bool Keeper() const { return m_keeper; }

protected:
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void AfterQuery(TDataSet& result) override;
    bool UseTempView() override { return false; }
    bool CanSortByColumn() override { return false; }
    bool CheckQueryConditions() override;

private:
    void showTotals();

    bool m_keeper = false;
    // What the last run was sent, for its totals.
    Variant m_from, m_to;
    QString m_companies;
    bool m_unGath = false, m_unPay = false;
};

} // namespace orvia::modules::cash
