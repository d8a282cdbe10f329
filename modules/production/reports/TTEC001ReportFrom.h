#pragma once
// "生产定额领料情况统计表": per production order, scheduling bill and
// material, the quota quantity against what was issued, given back, is still
// to be issued and was lost, summed by the levels chosen: company,
// department levels, order date, order type, order, scheduling bill, the
// levels of the material's class and the material.

#include "modules/sales/reports/TSalesReportForm.h"

class QLineEdit;

namespace orvia::modules::production {

class TTEC001ReportFrom : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC001ReportFrom(QWidget* parent = nullptr);

    // "生产订单号" and "排产单号": the numbers that begin with the typed text.
    QLineEdit *FQWithdrawalBN = nullptr, *wwDBEdit1 = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEB002_01"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    bool HasZeroColumnSwitch() override { return true; }
};

} // namespace orvia::modules::production
