#pragma once
// "选择销售订单" of the lend-outs: the approved, active sales orders with
// lines still open, each line offering what is neither delivered nor lent
// yet, at what is left of its amount (its tax from that amount, so that net
// and tax add up to it). The depot is the lend-out's own choice.

#include "modules/sales-deliveries/deliveries/TTBC003ImportDlg.h"

namespace orvia::modules::lending {

class TTBC009ImportDlg : public sales_deliveries::TTBC003ImportDlg {
    Q_OBJECT
public:
    explicit TTBC009ImportDlg(QWidget* parent = nullptr);
};

} // namespace orvia::modules::lending
