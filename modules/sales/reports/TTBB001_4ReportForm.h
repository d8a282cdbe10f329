#pragma once
// "销售订单统计表": the sales orders with what their deliveries sold (less
// returns), its cost and gross profit, what is collected and invoiced of it
// and what is not, summed by the levels chosen: date, company, department
// levels, salesman, customer, direct customer, the levels of each top
// customer class and operation type. The refresh panel narrows the rows shown
// without a new query: orders with goods left to deliver or not, and with an
// amount left to invoice or not.

#include "modules/sales/reports/TSalesReportForm.h"

class QCheckBox;

namespace orvia::modules::sales {

class TTBB001_4ReportForm : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001_4ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qCust = nullptr, *DirectCustNo = nullptr, *qOperationTypeNo = nullptr;
    TvqLookUpTreeView *CustClassTree = nullptr;
    // "收款状态:": "未收", "未收完", "已收", "全部".
    QCheckBox *HXState1 = nullptr, *HXState2 = nullptr, *HXState3 = nullptr, *HXStateAll = nullptr;
    // "未结金额取数方式:": "按核销关系" or "按先后顺序", one of them.
    QCheckBox *CheckVerifySum = nullptr, *CheckApport = nullptr;
    // "出货情况:" "全部" / "货已结" / "货未结"; "开票情况:" "全部" / "票已结" / "票未结".
    TRadioGroup *ShipmentState = nullptr, *InvoiceState = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBB001_04"); }
    // A click on one of the receipt-state boxes.
    void ActHXAllClickExecute(QCheckBox* clicked);
    // "计算": the open receivables of the permitted companies, when that calculation is installed.
    void ActSumUnfinishedExecute();

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
    void SetupFieldEvents(TDataSet& dataSet) override;
    bool HasZeroColumnSwitch() override { return true; }

private:
    void refreshShown();
};

} // namespace orvia::modules::sales
