#pragma once
// "选择销售订单": one sales order and its open lines pulled into the bill
// being entered (a sales delivery, a purchase order bought for a sale). The
// caller names the seven list fields the condition reads (bill number,
// business day, company, department, employee, customer, contract; "null"
// for one it does not use) and the source kind; the typed number and
// contract are values only. A kit chosen ticks exactly the rows of that kit;
// with the quantity control on (the default, "控制") only rows with something
// left (`AddupNum` above 0) are shown and imported, and rows with no quantity
// are never imported.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/import/TvqImportDialog.h"

class QLabel;
class QLineEdit;

namespace orvia {

class TDateEdit;
class TRadioGroup;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;

class TTBC003ImportDlg : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTBC003ImportDlg(QWidget* parent = nullptr);

    QLineEdit* edtBillNO;
    TDateEdit *dtFrom, *dtTo;
    TvqLookUpComboBox2* QComNo;
    TvqLookUpTreeView* cbbdpt;
    TvqLookUpComboBox2 *cbbemp, *cbbcust;
    QLineEdit* ContractNo;
    TvqLookUpComboBox2* FQWholePrdNo;
    // "转入数量控制": "控制" / "不控制"; shown for purchase-order lines ("VBA002") only.
    TRadioGroup* ControlNum;
    QLabel* ControlNumLabel;

    QString ConditionFields;
    bool ControlQuantity = true;

    TSqlCondition GetWhereParams() override;
    // The kit chosen in "成套商品：" (none: every row), ticking exactly its rows.
    void ChooseKit(const QString& kit);

protected:
    void FormCreate() override;
    void RegisterQueryControls() override;
    void RegisterQueryFields() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBB001"); }
    int ShowConditionDialog() override;
    void RebuildDetailCopy() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    QString GetSelectFilter() const override;

private:
    bool ordersPurchase() const { return DetailLabelTable.compare(u"VBA002", Qt::CaseInsensitive) == 0; }
    bool controlled() const;

    TADODataSet m_departments;
    QString m_kit;
};

} // namespace orvia
