#pragma once
// "付款计划报表": what is to be paid to the suppliers from a day over a span
// of days, a row per due date of their goods receipts still open, overdue
// before the day and due within the span, and per cash-discount point within
// the span; the rows shown are narrowed to the overdue, the due or the
// cash-point ones (and those to a discount rate) without a new query.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace orvia::modules::cash {

class TPayMoney_ProjectReportFormEx : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPayMoney_ProjectReportFormEx(QWidget* parent = nullptr);
    // The conditions are read on the window's thread, before the report's thread runs.
    bool SetsQueryParamsBeforeThread() const override { return true; }

    TDateEdit* FromDate = nullptr;
    QSpinBox* Between = nullptr;
    TvqLookUpComboBox2 *qCust = nullptr, *qRecMan = nullptr;
    QCheckBox* UnPayMark = nullptr;
    TRadioGroup* qPayTypeGroup = nullptr;
    // The discount rates of the last result's cash points, after "<全    部>"; enabled for "现金点" only.
    QComboBox* qPayTypeNm = nullptr;

    QString ConditionText() override { return {}; }
    QString GetViewName() const { return QStringLiteral("PayMoney_Project_Ex"); }

protected:
    void FormCreate() override;
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    void CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node) override;
    bool UseTempView() override { return false; }
    bool CheckQueryConditions() override;
    void AfterQuery(TDataSet& result) override;

private:
    void FillRates(const QStringList& rates);
    bool m_companyPreset = false;
};

} // namespace orvia::modules::cash
