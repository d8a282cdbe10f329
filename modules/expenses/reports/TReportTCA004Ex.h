#pragma once
// "支出统计报表": the expense claims line by line with their claimed amounts,
// filtered by day (of the expense or of its hand-in), company, department,
// employee, settlement person, budget kind and number, contract, project,
// payout type and external unit, and summed by the groups chosen. A claim
// number opens the claim, a budget number the budget.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QLineEdit;

namespace orvia::modules::expenses {

class TReportTCA004Ex : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCA004Ex(QWidget* parent = nullptr);

    QString ConditionText() override;

    TRadioGroup *DateGroup = nullptr, *SquareManTypeNo = nullptr, *qPayoutType = nullptr;
    TvqLookUpComboBox2 *QSquareManNo = nullptr, *qBudgetKind = nullptr, *qCust = nullptr, *QBatch = nullptr;
    QLineEdit *qBudgetNo = nullptr, *QContractNo = nullptr;
    // The subject trees of the payout types (当期费用, 计提冲销, 资产支出); the
    // one of the type chosen is shown, none while all types are.
    TvqLookUpTreeView *ReportSubjectNo1 = nullptr, *ReportSubjectNo2 = nullptr, *ReportSubjectNo3 = nullptr;

    // The pseudo budget kind of the claims charged to no budget.
    static inline const QString NoBudgetKind = QStringLiteral("Union_WYS");

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;

private:
    // The date the range and the month refer to: the expense's day, or with
    // "报销日期" chosen the day it was handed in.
    QString DateField() const;
    // The subject tree of the payout type chosen, nullptr for all types.
    TvqLookUpTreeView* SubjectTree() const;
    void ShowSubjectTree();
    // The payout types offered: 当期费用 always, 计提冲销 with function 123,
    // 资产支出 with function 61; with neither only the current expenses are
    // reported and the choice is hidden.
    QStringList m_payoutTypes;
};

} // namespace orvia::modules::expenses
