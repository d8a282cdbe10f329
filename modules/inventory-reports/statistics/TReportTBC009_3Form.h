#pragma once
// "借出报表": the lines of the lend-outs (external, internal and linked) of the
// days, what of each is returned and what is still out, the day of its
// latest return and the days it has been lent, summed by the groups chosen;
// "不显示已还清记录" leaves out the lines returned in full.
// "商品还入统计表": the same over the lend-returns.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TReportTBC009_3Form : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTBC009_3Form(QWidget* parent = nullptr);

    TvqLookUpComboBox2* qCust = nullptr;
    TRadioGroup* SquareManTypeNo = nullptr;
    TvqLookUpTreeView* CustClassTree = nullptr;
    QCheckBox* WHZeroNoVisibe = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBC009_03"); }

protected:
    // The kinds the report's lines are of.
    TReportTBC009_3Form(const char* className, const char* title, const char* procedure, QStringList kinds, QWidget* parent);
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;

private:
    QStringList m_kinds;
};

class TReportTBC009_3FormEx : public TReportTBC009_3Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTBC009_3FormEx(QWidget* parent = nullptr);
};

} // namespace orvia::modules::inventory_reports
