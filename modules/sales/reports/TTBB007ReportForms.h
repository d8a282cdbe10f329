#pragma once
// The sales rebate reports: "销售返款产生统计表", the rebates granted a row each
// by the day they arose or were put in; "销售返款结存表", per company, customer
// and brand class the rebates left before the period, granted and used on
// deliveries (returns giving them back) in it, and left at its end.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::sales {

class TTBB007_MoneyReportFormEx : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB007_MoneyReportFormEx(QWidget* parent = nullptr);
    // "产生日期" (PDt) or "放入日期" (FDt): the day the range and the months go by.
    TRadioGroup* DateGroup = nullptr;
    TvqLookUpComboBox2 *QCust = nullptr, *qBrdClsNo = nullptr;
    TvqLookUpTreeView *qRtnKind = nullptr, *CustClassTree = nullptr;
    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBB007_1"); }

protected:
    void FormCreate() override;
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
};

class TTBB001_2ReportFormEx : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001_2ReportFormEx(QWidget* parent = nullptr);
    TvqLookUpComboBox2 *qCust = nullptr, *qBrdClsNo = nullptr;
    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("PRO_TBB001_02_Ex"); }

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    bool CheckQueryConditions() override;
};

} // namespace orvia::modules::sales
