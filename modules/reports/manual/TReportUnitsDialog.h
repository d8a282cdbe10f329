#pragma once
// "设置“…”的关联编制单位": the companies a report's figures may be entered
// for, ticked in a list that a typed text narrows by number, code or name.

#include "framework/forms/TvqDialog.h"
#include "modules/reports/manual/TTAF231Rule.h"

class QLineEdit;
class QListWidget;

namespace orvia {

class TReportUnitsDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TReportUnitsDialog(TReportUnitsChoice& choice, QWidget* parent = nullptr);

    QLineEdit* EditSearch = nullptr;
    QListWidget* UnitList = nullptr;
    // The ticked keys into the choice (on OK).
    void TakeChoice();
    void ApplySearch(const QString& text);

private:
    TReportUnitsChoice& m_choice;
};

} // namespace orvia
