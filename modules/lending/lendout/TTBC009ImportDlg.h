#pragma once
// "选择销售订单" of the lend-outs: the approved, active sales orders with
// lines still open, each line offering what is neither delivered nor lent
// yet, at what is left of its amount (its tax from that amount, so that net
// and tax add up to it). The depot is the lend-out's own choice. A number is
// matched as the user typed it (his own wildcards, nothing else taken part);
// otherwise the days, company, department, salesman, customer and the whole
// contract number narrow the orders together.
//
// "成套商品：" offers the kits the shown order's lines belong to; choosing one
// unticks what is shown, shows only that kit's lines and ticks them all, so
// that a whole kit is lent in one step.

#include "modules/sales-deliveries/deliveries/TTBC003ImportDlg.h"

namespace orvia::modules::lending {

class TTBC009ImportDlg : public sales_deliveries::TTBC003ImportDlg {
    Q_OBJECT
public:
    explicit TTBC009ImportDlg(QWidget* parent = nullptr);

    TSqlCondition GetWhereParams() override;

    TvqLookUpComboBox2* FQWholePrdNo;

protected:
    void RebuildDetailCopy() override;
    QString GetSelectFilter() const override;

private:
    // The kit condition of the lines, empty for all.
    QString kitCondition() const;
    // Sets the tick of every line now shown; returns how many changed.
    int setShownChecks(bool value);
    void chooseKit();

    QString m_kit;
    bool m_resettingKit = false;
};

} // namespace orvia::modules::lending
