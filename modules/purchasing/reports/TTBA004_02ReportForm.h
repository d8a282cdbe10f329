#pragma once
// "采购发票统计表": the purchase invoices of the days they were made out,
// their amounts and tax summed by day, settlement party and invoice type;
// "付款状态" narrows them to the paid, partly paid or unpaid ones, in the
// query and again on the rows shown.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TTBA004_02ReportForm : public TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA004_02ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qRecMan = nullptr, *qCust = nullptr, *qInvType = nullptr;
    TRadioGroup *SquareManTypeNo = nullptr, *qVerifyStateNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBA004_02"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
};

} // namespace orvia::modules::purchasing
