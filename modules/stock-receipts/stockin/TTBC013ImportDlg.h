#pragma once
// The pickers that fill a new stock-in with what waits to be stocked in:
// "待入库数据导入" the open lines of approved receipts, borrow-ins and the
// other upstream kinds (one bill at a time), and "选择采购订单" the open
// lines of approved purchase orders. The bill's company, party, department,
// salesman, contract, project, depot and kind come with it; each line with
// its open quantity, its product and units and its upstream line.

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::stock_receipts {

class TTBC013ImportDlg : public TvqImportMoreDialog {
    Q_OBJECT
public:
    // `orders`: the purchase-order picker, else the pending-bill one.
    explicit TTBC013ImportDlg(bool orders, QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* QDepotNo = nullptr;
    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return m_orders ? QStringLiteral("TBA001") : QString(); }

private:
    bool m_orders;
};

} // namespace orvia::modules::stock_receipts
