#pragma once
// "设置条件" of the figures window: the mode ("单单位单月", "多单位单月",
// "单单位多月", "多单位多月") and, per mode, its own company and month
// controls; mode 3 also pages by month or by company. Changing the mode
// carries what the old mode's controls hold into the new mode's (one company
// into a single or a multiple choice, one month into both ends of a range, a
// range with equal ends into the month).

#include "modules/reports/budget/entry/InputView.h"

#include <QWidget>

class QButtonGroup;
class QDateEdit;
class QRadioButton;
class QStackedWidget;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::budget {

class InputConditionPanel : public QWidget {
    Q_OBJECT
public:
    explicit InputConditionPanel(QWidget* parent = nullptr);

    int Mode() const { return m_mode; }
    // wwRadioGroup1's change: the old mode's conditions carried into the new one.
    void SetMode(int mode);
    // What the current mode's controls hold.
    InputView View() const;
    // The view shown in its mode's controls (the others keep theirs).
    void SetView(const InputView& view);

    QButtonGroup* wwRadioGroup1 = nullptr;
    QStackedWidget* pages = nullptr;
    // Mode 0.
    TvqLookUpComboBox2* vqDBLookUpComboBox21 = nullptr;
    QDateEdit* qYearMonth = nullptr;
    // Mode 1.
    TvqLookUpComboBox2* qcomNos = nullptr;
    QDateEdit* wwDBDateTimePicker1 = nullptr;
    // Mode 2.
    TvqLookUpComboBox2* QcomNo = nullptr;
    QDateEdit *qDtFrom = nullptr, *qDtTo = nullptr;
    // Mode 3.
    TvqLookUpComboBox2* vqLookUpComboBox21 = nullptr;
    QDateEdit *wwDBDateTimePicker2 = nullptr, *wwDBDateTimePicker3 = nullptr;
    QRadioButton *rbPageByMonth = nullptr, *rbPageByCompany = nullptr;

private:
    InputView viewOf(int mode) const;
    void showIn(int mode, const InputView& view);
    int m_mode = 0;
};

// The companies a lookup combo holds: its one key, or the keys of its multiple choice.
QStringList ChosenCompanies(const TvqLookUpComboBox2& box);
void ChooseCompanies(TvqLookUpComboBox2& box, const QStringList& companies);
// A month box (MonthBox) that may hold none (its lowest date shows blank).
QDateEdit* MonthEdit(QWidget* parent, const QString& name, const QDate& value = {}, const QString& format = QStringLiteral("yyyy年MM月"));
QDate MonthOf(const QDateEdit* box);
void SetMonth(QDateEdit* box, const QDate& month);

} // namespace orvia::modules::budget
