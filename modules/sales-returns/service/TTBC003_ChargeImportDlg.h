#pragma once
// "选择销售订单": approved, active sales orders whose running service lines are
// not all charged, picked into a service income bill; a company must be
// chosen. Each line comes with what is left of it: a line of quantity 1 its
// whole quantity and the amount not yet charged, any other line the quantity
// not yet charged at its price.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::sales_returns {

class TTBC003_ChargeImportDlg : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTBC003_ChargeImportDlg(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2 *QCustNo, *QServiceChargeNo;
    QLineEdit* QContractNo;

    TSqlCondition GetWhereParams() override;
    static const QString& NoCompanyText();

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBB001"); }
};

} // namespace orvia::modules::sales_returns
