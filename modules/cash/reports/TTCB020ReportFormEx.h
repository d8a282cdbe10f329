#pragma once
// "付款申请统计表": the payment applications with what was asked, what the
// payments made from them paid and what is left, by making day, company,
// department, employee, payee, payment day, contract, project and budget bill.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::cash {

class TTCB020ReportFormEx : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB020ReportFormEx(QWidget* parent = nullptr);
    // The conditions are read on the window's thread, before the report's thread runs.
    bool SetsQueryParamsBeforeThread() const override { return true; }

    TRadioGroup *SquareManTypeNo = nullptr, *SPRGroup = nullptr;
    TvqLookUpComboBox2 *qCust = nullptr, *QProjNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VCB020_1"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::cash
