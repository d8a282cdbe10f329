#pragma once
// "付款单选择窗": the payments (cash and bank) to external units to choose
// from, one or several, for a contract's plan row that they settle.

#include "modules/cash/pickers/TFundBillSelDialog.h"

namespace orvia::modules::cash {

class TTCB002_SelDialog : public TFundBillSelDialog {
    Q_OBJECT
public:
    explicit TTCB002_SelDialog(TvqDM& dataModule, QWidget* parent = nullptr);
};

// Opens the picker with the company (fixed when given), the payees (a comma list, fixed when given) and the limit;
// the chosen numbers ready for an IN list, empty when cancelled.
QString SelectPaymentBills(TvqDM& dataModule, QWidget* parent, const TSqlCondition& fixed, const QString& company, const QString& payees,
                           Currency maxTotal, const std::function<int(TTCB002_SelDialog&)>& run = {});

} // namespace orvia::modules::cash
