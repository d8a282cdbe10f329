#pragma once
// "借出报表" by month: the lines of the lend-outs (external, internal and
// linked), with their tax, what of each came back by a lend-return and what
// was sold or used out of the loan (a lend-return a delivery or requisition
// wrote), summed by the groups chosen; "不显示已还清记录" leaves out the
// lines nothing of which is still out. Each chooser takes one value, and the
// depot chooser offers the depots of the chosen company only.

#include "modules/inventory-reports/statistics/TStockStatisticsForm.h"

class QCheckBox;

namespace orvia::modules::inventory_reports {

class TTBC009ReportFormEx : public TStockStatisticsForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC009ReportFormEx(QWidget* parent = nullptr);

    TvqLookUpComboBox2* qCust = nullptr;
    TRadioGroup* SquareManTypeNo = nullptr;
    TvqLookUpTreeView* CustClassTree = nullptr;
    QCheckBox* WHZeroNoVisibe = nullptr;

    QString ConditionText() override;
    QString GetViewName() override { return QStringLiteral("VBC009_01"); }

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
};

} // namespace orvia::modules::inventory_reports
