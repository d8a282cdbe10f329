#pragma once
// "数据导入" of the adjustment bill: the conditions a bill picked from
// another document would be found by (business days, number, company,
// salesman, department and depot). No document feeds adjustments yet, so the
// dialog has no source and the form offers no way to open it.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::lending {

class TTBC011ImportDlg : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTBC011ImportDlg(QWidget* parent = nullptr);

    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* QDepotNo = nullptr;

protected:
    void FormCreate() override;
    void RegisterQueryControls() override;
};

} // namespace orvia::modules::lending
