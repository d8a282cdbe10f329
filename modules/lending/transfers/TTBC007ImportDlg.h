#pragma once
// "选择质检调拨": active stock-in bills whose inspection is complete and whose
// lines still hold qualified goods not yet transferred; a transfer takes one
// stock-in's company, department, salesman and memo, its depot as out-depot,
// and the picked lines, each with what is left of its qualified quantity.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::lending {

class TTBC007ImportDlg : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTBC007ImportDlg(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    // "入库单号:", the stock-in days, company, department and salesman; the product, depot and memo.
    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* QPrdWithinNo = nullptr;
    TvqLookUpComboBox2* QDepotNo = nullptr;
    QLineEdit* QMemo = nullptr;

    TSqlCondition GetWhereParams() override;

    // "查询仓存" of the stock-in the list shows: the depot stock query over its offered lines' products;
    // false while nothing is offered or no stock query is installed.
    QAction* ActStorageQuery = nullptr;
    bool QueryStorage();
    QStringList OfferedProducts();

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC013"); }
};

} // namespace orvia::modules::lending
