#pragma once
// "选择销售订单": the approved, active sales orders with lines still to
// deliver, and each line with what is left of it: ordered less delivered less
// lent out. The depot is the delivery's own choice; lines of no quantity are
// never copied.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::sales_deliveries {

class TTBC003ImportDlg : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTBC003ImportDlg(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2 *QCAUnitNo, *QPrdWithinNo;
    QLineEdit* QContractNo;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBB001"); }
};

} // namespace orvia::modules::sales_deliveries
