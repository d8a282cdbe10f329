#pragma once
// "选择质检不合格退货": approved receipts of a company with goods the stock-in
// inspection found unqualified and not yet returned. Each line offers what is
// still to go back (unqualified less returned) with the line's amounts in
// proportion; its historical cost is the line's amount without tax. The
// receipt's rebate lines come as in the plain receipt picker.

#include "modules/stock-receipts/returns/TReturnReceiptPicker.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::stock_receipts {

class TTBC001_2FromTBC001ImportDlg : public TReturnReceiptPicker {
    Q_OBJECT
public:
    explicit TTBC001_2FromTBC001ImportDlg(QWidget* parent = nullptr);

    // QBlNo, dtFrom/dtTo, QComNo, QEmpNo; the supplier, memo, products and depots.
    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* vqLookUpComboBox25;
    QLineEdit* QMemo;
    TvqLookUpComboBox2* QPrdWithinNo;
    TvqLookUpComboBox2* QDepotNo;

    TSqlCondition GetWhereParams() override;
    // "请选择需要查询的公司！" without a company, the days' order, or nothing.
    QString ConditionRefusal() const;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    void RegisterQueryControls() override;

private:
    // The first company the operator may choose, where none is chosen.
    void chooseFirstCompany();
};

} // namespace orvia::modules::stock_receipts
