#pragma once
// "收款单选择窗": the receipts (cash and bank) of external units to choose
// from, one or several, for a contract's plan row that they settle.

#include "modules/cash/pickers/TFundBillSelDialog.h"

namespace orvia::modules::cash {

class TTCB001_SelDialog : public TFundBillSelDialog {
    Q_OBJECT
public:
    explicit TTCB001_SelDialog(TvqDM& dataModule, QWidget* parent = nullptr);
};

// Opens the picker with the company (fixed when given), the payers (a comma list, fixed when given) and the limit;
// the chosen numbers ready for an IN list, empty when cancelled.
QString SelectReceiptBills(TvqDM& dataModule, QWidget* parent, const TSqlCondition& fixed, const QString& company, const QString& payers,
                           Currency maxTotal, const std::function<int(TTCB001_SelDialog&)>& run = {});

} // namespace orvia::modules::cash
