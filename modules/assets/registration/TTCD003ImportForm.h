#pragma once
// "从领用单导入": approved requisitions with a line not wholly registered as
// assets yet. A registration takes one requisition's company and day and the
// lines picked, each with the quantity still to register and, as its
// original value, the cost and tax of that quantity.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::assets {

// Raises "该公司没有设置资产开账，不能执行转入操作！" for a company without fixed-asset books.
void RequireAssetBooks(TADOConnection& connection, const Variant& comNo);

class TTCD003ImportForm : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTCD003ImportForm(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    // QBlNo, the two days, QComNo, QDeptNo, QEmpNo.
    purchasing::TPickQueryPanel Conditions;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    void CheckImport() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC028"); }
};

} // namespace orvia::modules::assets
