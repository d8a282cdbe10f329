#pragma once
// "入库质检报表": the stock-in lines of the days with their inspection (the
// inspecting department and person, the time, the eligible, ineligible and
// rejected quantities and their rates), summed by the groups chosen. The
// inspection conditions narrow the inspected lines; the exempt lines count
// while "包括免检产品" is checked; "未确认" reports the waiting stock-ins,
// not yet inspected, without them.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TTBC013_4ReportFrom : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC013_4ReportFrom(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *QInStManNo = nullptr, *QExaQualityManNo = nullptr;
    TRadioGroup* GroupAffim = nullptr;
    TDateEdit *ExaQualityTimeFrom = nullptr, *ExaQualityTimeTo = nullptr;
    TvqLookUpTreeView* ReportExaQualityDeptNo = nullptr;
    QCheckBox* QExamine = nullptr;

    QString ConditionText() override;
    QString GetViewName() override { return QStringLiteral("VBC014_02"); }

protected:
    void FormCreate() override;
    void FormShow() override;
    bool CheckQueryConditions() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetupFieldEvents(TDataSet& dataSet) override;

private:
    bool Unconfirmed() const;
};

} // namespace orvia::modules::inventory_reports
