#pragma once
// "生产领料统计表": the material issue, return and scrap lines of production,
// summed by the levels chosen: business day, company, department levels,
// business type, the levels of the product class and the product.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::production {

class TTEC001_03ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC001_03ReportForm(QWidget* parent = nullptr);

    // "单据种类" (issue, return, scrap) and "业务类型" of the chosen kinds.
    TvqLookUpComboBox2 *QBlKindNo = nullptr, *qOperationTypeNo = nullptr, *qPrd = nullptr;
    TvqLookUpTreeView* PrdClassTree = nullptr;
    // "商品属性": "全部", "辅料" or "非辅料".
    TRadioGroup* AssistMark = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEC001_04"); }
    // The business types offered are those of the chosen kinds, none while no kind is chosen.
    void qOperationTypeNoEnter();
    // Another kind chosen: the chosen business types are cleared.
    void QBlKindNoChange();

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::production
