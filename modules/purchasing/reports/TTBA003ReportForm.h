#pragma once
// "采购发票结存表": what each settlement party of a company delivered (approved
// receipts, returns negative, and opening invoices) against what it invoiced,
// one row a bill in date order with the balance before and after it, a
// party's opening balance first; by month and party. "包含余额为零" off hides
// the lowest groups that end at exactly 0.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TTBA003ReportForm : public TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA003ReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* qCust = nullptr;
    TRadioGroup* SquareManTypeNo = nullptr;
    QCheckBox* IncludeRemainZero = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("RBA003"); }
    // The company chooser never stays empty.
    void qComExit();

protected:
    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    bool UseTempView() override { return false; }
    bool CanSortByColumn() override { return false; }
    bool CheckQueryConditions() override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    void CanLinkColumn(TVariant& aggregate, bool& include) override;
};

} // namespace orvia::modules::purchasing
