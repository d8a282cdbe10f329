#pragma once
// "成品质检报表": the inspected finished-goods receipt lines with what was
// received, qualified and not, and the qualification rates, summed by the
// levels chosen: company, department levels, receiver, day of receipt,
// product, brand, the levels of the product class, series and inspector.

#include "modules/sales/reports/TSalesReportForm.h"

class QCheckBox;

namespace orvia {
class TTimeControl;
}

namespace orvia::modules::production {

class TTEC005ReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC005ReportForm(QWidget* parent = nullptr);

    // "入库日期区间:" (the base's pair) and "质检时间区间:"; both always apply.
    TDateEdit *InStDtFrom = nullptr, *InStDtTo = nullptr, *ExaQualityTimeFrom = nullptr, *ExaQualityTimeTo = nullptr;
    TvqLookUpComboBox2 *QInStManNo = nullptr, *qBrand = nullptr, *qCatena = nullptr, *QExaQualityManNo = nullptr;
    TvqLookUpTreeView* PrdClassTree = nullptr;
    // "产品属性:": "全部", "成品" or "部件".
    TRadioGroup* PrdWithinAttribute = nullptr;
    // "包括免检产品": also the products without completion inspection.
    QCheckBox* QExamine = nullptr;
    // Holds the inspection range inside the operator's dates as the base holds the receipt range.
    TTimeControl* InspectionTimeGuard = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VEC006_01"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void FormCreate() override;
    bool CheckQueryConditions() override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
    void SetupFieldEvents(TDataSet& dataSet) override;
    void ApplyDataLimits() override;
};

} // namespace orvia::modules::production
