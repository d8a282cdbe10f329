#pragma once
// "产成品分摊设置": for one company and month, the apportioned non-quota
// material cost and manufacturing overhead per unit of every home-made
// finished product and part, beside its standard hours and the month's
// qualified receipts, with the month's amounts they give. A product without
// rates of the month shows its latest earlier month's. "确定" writes every
// row changed, whether the filter shows it or not.

#include "framework/forms/TvqStandardForm.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::production {

class TTEA011_SetForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEA011_SetForm(QWidget* parent = nullptr);
    ~TTEA011_SetForm() override;

    QComboBox* ComNo = nullptr;  // "公司:"
    QSpinBox* Year = nullptr;    // "年"
    QSpinBox* Month = nullptr;   // "月"
    QLineEdit* PrdNm = nullptr;  // "产成品名称:"
    QComboBox* PrdType = nullptr; // "产品分类:": "全部", "成品", "部件"
    QCheckBox* ClsGroup = nullptr; // "入库数不为零:"
    // "类别": "全部" and the product classes that hold the form's products.
    QTreeWidget* TreeView = nullptr;
    // Below the grid: the month's apportioned amounts of the rows shown.
    QLabel* Footer = nullptr;
    TDataSet Rates;
    TDBGrid* Grid() const { return m_grid; }

    // "查询": the company's month read again (edits dropped).
    void ActQueryExecute();
    // "修改": the rates can be typed.
    void ActUpdateExecute();
    // "确定": every changed row written in one transaction; false, with the error shown, when it failed.
    bool ActOkExecute();
    // "取消".
    void ActCancelExecute();
    // The rows shown by the class chosen, the kind of product, the name typed and whether the month received any; then the totals.
    void ApplyFilter();
    void RefreshFooter();

protected:
    void FormShow() override;

private:
    DateTime month() const;
    void LoadClassTree();
    bool m_fillingTree = false;
    TDataSource m_source;
    TDBGrid* m_grid = nullptr;
    bool m_editing = false;
    Event<TDataSet&>::Connection m_calc;
};

} // namespace orvia::modules::production
