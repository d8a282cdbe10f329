#pragma once
// The sales invoice reports: "销售发票统计表", the invoices issued in a period
// by date, party, type and book; "销售发票结存表", per settlement party what
// its sales left to invoice before the period, what it sold and was invoiced
// in it, and what is left at its end (parties left with nothing hidden while
// "包含余额为零:" is not ticked).

#include "modules/sales/reports/TSalesReportForm.h"

class QCheckBox;

namespace orvia::modules::sales {

class TInvoiceReportForm : public TOrderLinesReportForm {
    Q_OBJECT
public:
    using TOrderLinesReportForm::TOrderLinesReportForm;
    TRadioGroup* SquareManTypeNo = nullptr;
    TvqLookUpComboBox2* qCust = nullptr;

protected:
    // "结算人:": the kind ("全部", "客户", "公司") and the party of that kind.
    void AddParty();
    void AddPartyTerms(ReportTerms& terms);
    // At the first show, the first company; both days are needed.
    void FormShow() override;
    bool CheckQueryConditions() override;
    void InitTotalVariants(TAggregateList& list) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
};

class TTBB003_01ReportForm : public TInvoiceReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB003_01ReportForm(QWidget* parent = nullptr);
    TvqLookUpComboBox2 *qRecManNo = nullptr, *qInvTypeNo = nullptr, *qInvStateNo = nullptr;
    TRadioGroup* QGathStateNo = nullptr;
    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBB003_02"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

class TTBB003ReportForm : public TInvoiceReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB003ReportForm(QWidget* parent = nullptr);
    QCheckBox* IncludeRemainZero = nullptr;
    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBB003"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    bool CheckQueryConditions() override;
};

} // namespace orvia::modules::sales
