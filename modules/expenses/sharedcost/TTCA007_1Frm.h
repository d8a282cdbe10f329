#pragma once
// "费用计提单": expenses accrued for a month, spread over departments and
// employees like a shared cost, on an accrual subject of the expense subjects
// (payout type "JTZC"). Only its kind, numbering, subjects and labels differ.

#include "modules/expenses/sharedcost/TTCA007Frm.h"

namespace orvia::modules::expenses {

class TTCA007_1Frm : public TTCA007Frm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA007_1Frm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    void ConfigureRule(TTCA007Rule& rule) override;
};

} // namespace orvia::modules::expenses
