#pragma once
// "采购订单统计表": the purchase orders of the days with what their approved
// receipts brought, what of it is paid, invoiced or returned and what is
// open, by date, company, department levels, buyer, supplier, the levels of
// each top supplier class, operation type and the bill an order came from.
// The refresh panel narrows the orders shown without a new query: goods all
// received or not, receipts all invoiced or not.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TTBA001_3ReportFrom : public TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA001_3ReportFrom(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qDepot = nullptr, *qRecManNo = nullptr, *qCust = nullptr, *qOperationTypeNo = nullptr,
                       *QShiftToBlKindNo = nullptr;
    TEdit* QShiftToBlNo = nullptr;
    TvqLookUpTreeView* SupplierClasses = nullptr;
    // "付款状态:" "未付", "未付完", "已付", "全部".
    TPaymentStateBoxes PaymentStates;
    // "未结金额取数方式:" "按核销关系" or "按先后顺序".
    QCheckBox *CheckVerifySum = nullptr, *CheckApport = nullptr;
    // "进货情况:" 全部 / 货已结 / 货未结; "收票情况:" 全部 / 票已结 / 票未结.
    TRadioGroup *ShipmentState = nullptr, *InvoiceState = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBA001_03"); }
    // The depots of the chosen companies.
    void qDepotEnter();
    // "计算": the open payables of the permitted companies, where that calculation is installed.
    void ActSumUnfinishedExecute();

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
    bool HasZeroColumnSwitch() override { return true; }
};

} // namespace orvia::modules::purchasing
