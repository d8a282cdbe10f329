#pragma once
// The periodic income setting of a service line: how often it is charged
// (month, quarter, year), how much each time and how many days before or
// after the cycle it is paid; the line's memo describes it in words.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvia::modules::sales {

struct PeriodicIncome {
    int cycle = 2;       // PayCyc: 2 month, 3 quarter, 4 year
    Currency amount;     // Price: charged per cycle
    int payDayNum = 0;   // below 0 paid in advance, above 0 afterwards
};

// "月", "季", "年"; empty for another cycle.
QString CycleText(int cycle);
// The memo of a service line with the setting.
QString PeriodicIncomeMemo(const PeriodicIncome& setting);

// "设置周期收入": the setting's cycle, amount, advance or delay and days.
class TPeriodicIncomeDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TPeriodicIncomeDialog(QWidget* parent = nullptr);

    // Shows the setting; none: no days, "提前", a month and no amount.
    void Show(const PeriodicIncome* setting);
    // The setting as entered (after "确定" accepted it).
    PeriodicIncome Entered() const;

    QComboBox* PayCyc() const { return m_cycle; }
    QLineEdit* Amount() const { return m_amount; }
    QLabel* AmountLabel() const { return m_amountLabel; }
    QLineEdit* Days() const { return m_days; }
    QRadioButton* Advance() const { return m_advance; }
    QRadioButton* Delay() const { return m_delay; }
    QPushButton* BitBtn4() const { return m_ok; }

private:
    void accept();

    QComboBox* m_cycle;
    QLineEdit *m_amount, *m_days;
    QLabel* m_amountLabel;
    QRadioButton *m_advance, *m_delay;
    QPushButton* m_ok;
};

} // namespace orvia::modules::sales
