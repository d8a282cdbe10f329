#pragma once
// "生产完工量统计表": what was in production at the start and at the end of
// a period with the shares of it completed, what was made and what completed
// in it, from the job tickets, summed by the levels chosen: month, company,
// department levels, product class levels, brand and series (switch 50) and
// product; narrowed to finished products or parts and to chosen products.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::production {

class TTEB006ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEB006ReportForm(QWidget* parent = nullptr);

    // "全部", "半成品" (not a finished product) or "成品" (FinishedProductMark 1).
    TRadioGroup* PrdTypeNo = nullptr;
    TvqLookUpComboBox2* qPrdWithinNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEB006_01"); }
    // The product lookup offers the products of the kind chosen.
    void qPrdWithinNoEnter();

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
    void SetupFieldEvents(TDataSet& dataSet) override;
};

} // namespace orvia::modules::production
