#pragma once
// "采购返款承诺明细统计表": the promised rebates of the approved, active
// promises of the days, one row a rebate kind of a promise with what of it is
// paid (a promise's paid amount goes to its rows in row order), by company,
// supplier, operation type, the levels of the owning department, the owning
// employee and the rebate kind.

#include "modules/purchasing/reports/TTBA022ReportForm.h"

namespace orvia::modules::purchasing {

class TTBA022_1ReportForm : public TRebatePromiseReport {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA022_1ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* qRtnKind = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBA022_2"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::purchasing
