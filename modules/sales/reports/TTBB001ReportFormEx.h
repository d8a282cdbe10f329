#pragma once
// "销售订单商品统计表": the goods lines of the sales orders, one row a line,
// summed by the levels chosen: date, company, department levels, salesman,
// customer, direct customer, bill, operation type, the product's brand,
// class levels, brand class and series (brand, brand class and series with
// switch 50), product, and the levels of each top customer class. Lines
// without a product are left out.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::sales {

class TTBB001ReportFormEx : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001ReportFormEx(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qCust = nullptr, *DirectCustNo = nullptr, *qBrand = nullptr, *qPrd = nullptr,
                       *qCatena = nullptr, *qOperationTypeNo = nullptr;
    TvqLookUpTreeView *CustClassTree = nullptr, *PrdClassTree = nullptr;

    // The condition handed to "RBB001_02_Ex;1" (the terms' text).
    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBB001_01"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;

private:
    bool m_brands = false; // switch 50: brands, brand classes and series
};

} // namespace orvia::modules::sales
