#pragma once
// "借入报表": the lines of the borrow-ins (from a supplier and linked) of the
// days, what of each is given back and what is still held, summed by the
// groups chosen; "不显示已还清记录" leaves out the lines given back in full.

#include "modules/inventory-reports/statistics/TPurchaseLinesReportForm.h"

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TReportTBC005_3Form : public TPurchaseLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTBC005_3Form(QWidget* parent = nullptr);

    QCheckBox* WHZeroNoVisibe = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBC005_03"); }

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
};

} // namespace orvia::modules::inventory_reports
