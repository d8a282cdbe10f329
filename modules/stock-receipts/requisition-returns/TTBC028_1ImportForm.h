#pragma once
// "选择领用单": released, active requisitions ("LY…") with a line not wholly
// given back yet; a return takes one requisition's party, depot and project
// and the lines picked, each with what is left to give back (LeNum) and the
// cost of that much (LeftCostSum).

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::stock_receipts {

class TTBC028_1ImportForm : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTBC028_1ImportForm(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    // QBlNo, the two days, QComNo, QDeptNo, QEmpNo; the outside unit.
    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* QExteriorUnit;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    void CheckImport() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC028"); }
};

} // namespace orvia::modules::stock_receipts
