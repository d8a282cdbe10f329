#pragma once
// The rule of the rebate transfer-out bill (kind TBA009): a company, a month
// and an amount; one bill a company and month (the month is stored as
// "yyyyMM" under a unique index, so two saves at once leave one); the
// amount split by the company's tax rate into its untaxed part and its tax.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::purchasing {

class TTBA009InputRule : public TDescribedRule {
public:
    TTBA009InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    static const QString& Kind();
    QString GetBillNoField() override { return QStringLiteral("BlNo"); }
    // Whether another bill than `billNo` has the company's month ("yyyyMM").
    static bool MonthTaken(TADOConnection& connection, const QString& company, const QString& yearMonth, const QString& billNo);
    static const QString& TakenMonthText();

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::purchasing
