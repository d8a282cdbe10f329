#pragma once
// "采购返款产生统计表": the rebates suppliers granted, one row a rebate of a
// rebate bill, by the day it arose ("产生日期") or the day it was put in
// ("放入日期"): the months, companies, suppliers, rebate kinds, brand classes,
// department levels, employees and, while supplier classes are in use, the
// levels of each top supplier class.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TTBA006_01MoneyReportForm : public TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA006_01MoneyReportForm(QWidget* parent = nullptr);

    TRadioGroup* DateGroup = nullptr;
    TvqLookUpComboBox2 *vqLookUpComboBox23 = nullptr, *qBrdClsNo = nullptr;
    TvqLookUpTreeView *vqLookUpComboBox24 = nullptr, *SupplierClasses = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBA006_1"); }
    // "PDt" or "FDt", as chosen.
    QString DateField() const;

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
};

} // namespace orvia::modules::purchasing
