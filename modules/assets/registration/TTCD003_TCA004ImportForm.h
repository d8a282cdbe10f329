#pragma once
// "选择报销单": approved expense claims with lines of fixed-asset codes that no
// asset registration has taken yet, several claims at once. The bill takes
// the first claim's company, day, department and employee; each row keeps
// its own claim and line, its code, quantity and amount.

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::assets {

class TTCD003_TCA004ImportForm : public TvqImportMoreDialog {
    Q_OBJECT
public:
    explicit TTCD003_TCA004ImportForm(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    // QBlNo, the two days of the claims' accounting, QComNo, QDeptNo, QEmpNo.
    purchasing::TPickQueryPanel Conditions;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    void CheckImport() override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TCA004"); }
};

} // namespace orvia::modules::assets
