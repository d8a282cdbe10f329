#pragma once
// "进货统计表": the approved receipts and purchase returns of the days as
// whole bills, a return counted negative, with what of each is paid and
// invoiced and what is still open, by company, department levels, employee,
// settling party, supplier class levels, project levels and business type.

#include "modules/inventory-reports/statistics/TPurchaseLinesReportForm.h"
#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::inventory_reports {

class TTBC001_3ReportFrom : public TPurchaseLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_3ReportFrom(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qRecManNo = nullptr, *QBatch = nullptr;
    // "付款状态:" "全部", "已付", "未付完", "未付".
    purchasing::TPaymentStateBoxes PaymentStates;
    // "全部", "已收票", "未收票".
    TRadioGroup* RadioGroup2 = nullptr;
    // "未结金额取数方式:" "按核销关系" or "按先后顺序".
    QCheckBox *CheckVerifySum = nullptr, *CheckApport = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBC001_03"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
    bool HasZeroColumnSwitch() override { return true; }

private:
    // The parties the open amounts are shared out over, as terms.
    QString SettlePartyText();
};

} // namespace orvia::modules::inventory_reports
