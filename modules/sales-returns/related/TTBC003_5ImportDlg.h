#pragma once
// "选择关联销货单": approved linked sales (kind TBC003_3) with goods not yet
// returned, each with the buying depot of its paired receipt, picked into an
// inter-company return. Each line comes with what is left of it to return.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/sales-returns/common/TBillPickDialog.h"

namespace orvia::modules::sales_returns {

class TTBC003_5ImportDlg : public TBillPickDialog<TvqImportDialog> {
    Q_OBJECT
public:
    explicit TTBC003_5ImportDlg(QWidget* parent = nullptr);

    // Conditions: edtBillNO, the days, QComNo (the buying company), cbbdpt, cbbemp, OperationTypeNo; and the rest.
    QLineEdit* ContractNo; // the paired receipt's number
    TvqLookUpComboBox2 *QOComNo, *RecManNo, *DepotNo, *InDepotNo;

    TSqlCondition GetWhereParams() override;
};

} // namespace orvia::modules::sales_returns
