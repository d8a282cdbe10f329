#pragma once
// "工作频率": how often a duty's work recurs. The frequency decides which of
// hour, minute, week day, day, month and period may be entered; each input
// keeps to its range. "日程安排" opens the work register in schedule mode.
// The inputs are not stored.

#include "framework/forms/TvqDialog.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace orvia {
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::organisation {

class TWorkFrequencyDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TWorkFrequencyDialog(QWidget* parent = nullptr);

    // The inputs back to their opening values.
    void Reset();
    void SetFrequency(const QString& frequency);
    // Which inputs the frequency enables: hour, minute, week day, day, month, period.
    static std::array<bool, 6> EnabledInputs(const QString& frequency);
    // An hour (max 23) or minute (max 59) in two digits; what is not a number is "00".
    static QString TwoDigits(const QString& text, int max);
    // A day of the month, at most 29 in February and 30 in April, June,
    // September and November (month 1..12, 0: no month); what is not a number is "1".
    static QString DayOfMonth(const QString& text, int month);
    // A period of hours: a number not below 0, else "2".
    static QString Period(const QString& text);

    // Bound by the duty form to its employee rows (field ComNo).
    TvqDBLookUpComboBox2* listDuty = nullptr;
    QComboBox* selWork = nullptr;
    QLineEdit *txtHour = nullptr, *txtMiniter = nullptr, *txtZhouqi = nullptr, *txtDay = nullptr;
    QSpinBox *spinHour = nullptr, *spinMinute = nullptr, *spinDay = nullptr;
    QComboBox* selWeek = nullptr;
    QComboBox* selMonth = nullptr;
    QLabel* unitLabel = nullptr;
    QPushButton* btnSchedule = nullptr;
    // "日程安排": opens the work register (the duty form supplies it).
    std::function<void()> OnSchedule;

private:
    void apply();
    int month() const;
};

} // namespace orvia::modules::organisation
