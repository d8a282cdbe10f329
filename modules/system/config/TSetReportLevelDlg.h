#pragma once
// "报表汇总级次设置窗": how many levels a report may sum at once (1 to 12),
// stored as the system switch "报表汇总级次"; it takes effect at the next start.

#include "framework/forms/TvqDialog.h"

class QPushButton;

namespace orvia {
class TNumEdit;
}

namespace orvia::modules::system {

class TSetReportLevelDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TSetReportLevelDlg(QWidget* parent = nullptr);

    // The level shown; set before showing.
    int Level = 1;
    // "确定": a level from 1 to 12 is stored and the dialog closes with OK;
    // another is refused and the dialog stays.
    bool BitBtn1Click();

    TNumEdit* ReportLevel = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void FormShow() override;
};

} // namespace orvia::modules::system
