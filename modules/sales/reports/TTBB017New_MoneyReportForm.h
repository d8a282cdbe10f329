#pragma once
// "利润调拨报表": the profit transfers, a row per party (what the transfer-out
// party gave, what the transfer-in party took in, negated when both book it
// alike), summed by business day, company, department levels, employee,
// maker and internal settlement kind.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::sales {

class TTBB017New_MoneyReportForm : public TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB017New_MoneyReportForm(QWidget* parent = nullptr);

    TvqLookUpComboBox2* QSquareKind = nullptr;
    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VBB017_02"); }

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
};

} // namespace orvia::modules::sales
