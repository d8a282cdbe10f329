#pragma once
// "进货退回报表": the approved purchase-return lines of the days, counted
// negative as they take from the purchases, by the groups chosen down to the
// product, with the supplier class levels always offered.

#include "modules/inventory-reports/statistics/TPurchaseLinesReportForm.h"

namespace orvia::modules::inventory_reports {

class TTBC001_4ReportFormEx : public TPurchaseLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_4ReportFormEx(QWidget* parent = nullptr);

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBC001,VBC002,VBC001_01"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::inventory_reports
