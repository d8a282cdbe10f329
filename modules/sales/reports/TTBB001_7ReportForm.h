#pragma once
// "服务销售订单统计表": the service income lines of the sales orders, one row a
// line, summed by the levels chosen: period, company, department levels,
// salesman, settling party, direct customer, service item, and the levels of
// each top service class (with switch 91) and, for customers, of each top
// customer class.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::sales {

class TTBB001_7ReportForm : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001_7ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qOperationTypeNo = nullptr, *qCust = nullptr, *DirectCustNo = nullptr,
                       *qServiceChargeNo = nullptr;
    TvqLookUpTreeView *CustClassTree = nullptr, *QServiceChargeClsNo = nullptr;
    TRadioGroup* SquareManTypeNo = nullptr;

    // The condition handed to "RBB001_07;1" (the terms' text).
    QString ConditionText() override;
    // The settling-party type changed: the customer-class levels and tree follow it.
    void SquareManTypeNoChange();
    // The service chooser offers the items of the checked service classes.
    void qServiceChargeNoEnter();
    void qCustEnter();
    void qOperationTypeNoEnter();
    QString GetViewName() const { return QStringLiteral("VBB001_07"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void FormCreate() override;

private:
    bool customersChosen() const;
};

} // namespace orvia::modules::sales
