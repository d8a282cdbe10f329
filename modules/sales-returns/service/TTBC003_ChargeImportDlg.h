#pragma once
// "选择销售订单": approved, active sales orders whose running service lines are
// not all charged, picked into a service income bill; a company must be
// chosen. Each line comes with what is left of it: a line of quantity 1 its
// whole quantity and the amount not yet charged, any other line the quantity
// not yet charged at its price.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/sales-returns/common/TBillPickDialog.h"

namespace orvia::modules::sales_returns {

class TTBC003_ChargeImportDlg : public TBillPickDialog<TvqImportDialog> {
    Q_OBJECT
public:
    explicit TTBC003_ChargeImportDlg(QWidget* parent = nullptr);

    TvqLookUpComboBox2 *QCustNo, *QServiceChargeNo;
    QLineEdit* QContractNo;

    TSqlCondition GetWhereParams() override;
    static const QString& NoCompanyText();

protected:
    int ShowConditionDialog() override;
};

} // namespace orvia::modules::sales_returns
