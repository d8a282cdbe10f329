#pragma once
// "选择销货单": approved sales deliveries with goods not yet returned, picked
// into a sales return. Each line comes with what is left of it (quantity and
// amount not yet returned, the price of the two, the delivery's cost price);
// each rebate line of the delivery with the rebate it has not yet given back.
// A line or rebate line the return holds already is not taken twice.

#include "framework/forms/import/TvqImportDialog1.h"
#include "modules/sales-returns/common/TBillPickDialog.h"

namespace orvia::modules::sales_returns {

class TTBC003_2ImportDlg : public TBillPickDialog<TvqImportDialog1> {
    Q_OBJECT
public:
    explicit TTBC003_2ImportDlg(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TDataSet& rebates, TRule& rule);
    TvqLookUpComboBox2* cbbcust;
    QLineEdit* ContractNo;

    TSqlCondition GetWhereParams() override;

protected:
    QString GetDetail2LabelTable() override { return QStringLiteral("VBC022"); }
};

} // namespace orvia::modules::sales_returns
