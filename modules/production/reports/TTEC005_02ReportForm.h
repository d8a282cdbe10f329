#pragma once
// "成品入库统计表": the finished-goods receipt lines, their returns taken off,
// with the quantities received, qualified, not qualified and put into stock,
// the line's costs and the qualification rates, summed by the levels chosen:
// day of receipt, company, department levels, receiver, brand, the levels of
// the product class, series and product.

#include "modules/sales/reports/TSalesReportForm.h"

class QCheckBox;

namespace orvia::modules::production {

class TTEC005_02ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC005_02ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qBrand = nullptr, *qPrd = nullptr, *qCatena = nullptr;
    TvqLookUpTreeView* PrdClassTree = nullptr;
    // "产品属性:": "全部", "成品" (finished products) or "部件" (parts).
    TRadioGroup* ProductProperty = nullptr;
    // "包含免检产品:": also the products without completion inspection.
    QCheckBox* UnCheckProduct = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEC005_03"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void FormShow() override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
    void SetupFieldEvents(TDataSet& dataSet) override;

private:
    bool m_brands = false;
};

} // namespace orvia::modules::production
