#pragma once
// "采购返款结存表": the rebate balance of each company, supplier and brand
// class: the rebates granted and given back by returns against those goods
// receipts took, one row a movement of the days with the balance before and
// after it; always grouped by company, supplier and brand class.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

namespace orvia::modules::purchasing {

class TTBA006ReportFormEx : public TPurchaseReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA006ReportFormEx(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *qCust = nullptr, *qBrdClsNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBA006_1"); }

protected:
    void FormShow() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
    bool UseTempView() override { return false; }
    bool CheckQueryConditions() override;
};

} // namespace orvia::modules::purchasing
