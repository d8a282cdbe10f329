#pragma once
// "直接材料结存表": the direct materials in production over a period, stock-
// style: per product the opening balance, what was drawn (issues less
// returns) and put out (consumed by receipts less their returns, scrapped),
// the closing balance and its price, summed by the levels chosen: month,
// company, business type, the levels of the product class and the product.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::production {

class TTEC001_01ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC001_01ReportForm(QWidget* parent = nullptr);

    // "领料分类": "全部", "定额" (FixFlag 1) or "非定额".
    TRadioGroup* GroupFlag = nullptr;
    TvqLookUpTreeView* PrdClassTree = nullptr;
    TvqLookUpComboBox2* qPrd = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("REC001_01"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    bool CheckQueryConditions() override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
};

} // namespace orvia::modules::production
