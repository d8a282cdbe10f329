#pragma once
// "辅助材料统计表": the counted auxiliary materials of each department's month
// with their start stock, what was drawn and given back, the end stock and
// the consumption, each with its cost, summed by the levels chosen: month,
// company, department levels, the levels of the material class and the material.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::production {

class TTEC008ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC008ReportForm(QWidget* parent = nullptr);

    // The material classes: made as the other reports make them, kept hidden.
    TvqLookUpTreeView* PrdClassTree = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEC009_03"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
};

} // namespace orvia::modules::production
