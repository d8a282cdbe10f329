#pragma once
// "进货返款结存统计表": a company's receipt rebates (what goods receipts took,
// returns giving back) against its monthly transfer-out bills, one row a bill
// of the days with the balance before and after it, untaxed or with tax;
// by month.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TTBA006_02ReportFromEx : public TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA006_02ReportFromEx(QWidget* parent = nullptr);

    // "金额类型:": 0 "未税金额", 1 "含税金额".
    TRadioGroup* wwRadioGroup1 = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBC001_04"); }

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    bool UseTempView() override { return false; }
    bool CanSortByColumn() override { return false; }
    bool CheckQueryConditions() override;
};

} // namespace orvia::modules::purchasing
