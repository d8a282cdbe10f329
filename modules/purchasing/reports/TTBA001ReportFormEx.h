#pragma once
// "采购订单商品统计表": the purchase order lines of the days with the quantity
// and price of the line they came from, by date, company, department levels,
// buyer, supplier, order, operation type, product (brand, class levels,
// brand class and series where brands are in use), the levels of each top
// supplier class and the bill an order came from. Order states are offered
// only where the order-state object is in use.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TTBA001ReportFormEx : public TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA001ReportFormEx(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qCust = nullptr, *OrderState = nullptr, *QShiftToBlKindNo = nullptr, *qBrand = nullptr, *qPrd = nullptr,
                       *qCatena = nullptr, *qOperationTypeNo = nullptr;
    TvqLookUpTreeView *QProviderCls = nullptr, *QPrdCls = nullptr;
    TEdit* QShiftToBlNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBA001,VBA002"); }
    bool OrderStatesInUse() const { return m_orderStates; }

protected:
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetColumnOrder(QString& columns) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;

private:
    bool m_brands = false, m_supplierClasses = false, m_orderStates = false;
};

} // namespace orvia::modules::purchasing
