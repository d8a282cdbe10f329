#pragma once
// "选择进货单": approved receipts with goods left to return, picked into a
// purchase return. Each line comes in with what is left of it (quantity not
// yet returned, the amount not yet returned, the unit price of the two), its
// historical cost being that open amount without tax; a line the return holds
// already is not taken twice. The return's rule learns what the receipt was
// made from, so that the order behind it gets its quantity back.

#include "modules/stock-receipts/returns/TReturnReceiptPicker.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

class QCheckBox;

namespace orvia::modules::stock_receipts {

class TTBC001_2ImportDlg : public TReturnReceiptPicker {
    Q_OBJECT
public:
    explicit TTBC001_2ImportDlg(QWidget* parent = nullptr);

    // wwDBEdit1, the two days, QComNo, QDeptNo, QEmpNo; the supplier and the contract.
    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* vqLookUpComboBox25;
    QLineEdit* wwDBEdit2;
    // "质检退货": only inspected receipts, each line with its unqualified goods not yet returned; the depot shows with it.
    QCheckBox* CheckTurn;
    TvqLookUpComboBox2* DepotNo;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;

private:
    QString m_openLinesSql, m_rejectedLinesSql;
};

} // namespace orvia::modules::stock_receipts
