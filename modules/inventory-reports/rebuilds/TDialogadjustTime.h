#pragma once
// "实时存货调整": books the chosen company's stock again (every company when
// none is chosen), from the opening or from the closed month, after warning
// that nobody may be entering bills meanwhile.

#include "framework/forms/TvqDialog.h"

namespace orvia {
class TRadioGroup;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::inventory_reports {

class TDialogadjustTime : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDialogadjustTime(QWidget* parent = nullptr);

    // "执行".
    void Execute();
    TvqLookUpComboBox2* ComBox() const { return m_company; }
    TRadioGroup* StartBox() const { return m_start; }
    QPushButton* RunButton() const { return m_run; }

private:
    TvqLookUpComboBox2* m_company = nullptr;
    TRadioGroup* m_start = nullptr;
    QPushButton* m_run = nullptr;
};

} // namespace orvia::modules::inventory_reports
