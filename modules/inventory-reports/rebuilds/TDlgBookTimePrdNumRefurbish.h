#pragma once
// "账面实时结存数量刷新": books the chosen companies' stock again from their
// bills (every company when none is chosen), one company after another; a
// failing company stops the rest and nothing of it stays.

#include "framework/forms/TvqDialog.h"

class QLabel;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::inventory_reports {

class TDlgBookTimePrdNumRefurbish : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDlgBookTimePrdNumRefurbish(QWidget* parent = nullptr);

    // "执行".
    void Execute();
    TvqLookUpComboBox2* ComBox() const { return m_company; }
    QPushButton* RunButton() const { return m_run; }
    QLabel* Note() const { return m_note; }

private:
    TvqLookUpComboBox2* m_company = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_run = nullptr;
};

} // namespace orvia::modules::inventory_reports
