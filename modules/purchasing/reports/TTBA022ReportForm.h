#pragma once
// "采购返款承诺统计表": the approved, active rebate promises of the days, one
// row a promise with what it promised, what its verification's received
// rebates pay of it and what is left, by company, supplier and operation
// type; "核销状态" keeps the promises of the states checked (none checked:
// every state). TRebatePromiseReport holds what it shares with the report of
// the promised rebates.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TRebatePromiseReport : public TPurchaseReportForm {
    Q_OBJECT
public:
    TvqLookUpComboBox2 *qCAUnitNo = nullptr, *qOperationTypeNo = nullptr;
    // "已完结", "未完结", "未核销".
    QCheckBox *State1 = nullptr, *State2 = nullptr, *State3 = nullptr;

protected:
    TRebatePromiseReport(std::vector<TColumn> columns, QWidget* parent);
    // The days, company and supplier; the operation types of promises; the states.
    void AddPromiseConditions(const char* between);
    void AddStates(bool finishedChecked);
    // Approved and active promises of the days and choices above.
    void AddPromiseTerms(ReportTerms& terms);
    void AddStateTerm(ReportTerms& terms) const;
    void SumColumns(TAggregateList& list, std::initializer_list<const char*> sums);
};

class TTBA022ReportForm : public TRebatePromiseReport {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA022ReportForm(QWidget* parent = nullptr);
    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBA022_1"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::purchasing
