#pragma once
// "请选择确认信息": the pay day and the decision of a pay-plan confirmation,
// "计划通过" or "计划未通过" (ticking one clears the other). It starts from
// the state of the chosen applications: all confirmed, none, or mixed (then
// neither is ticked and one must be chosen).

#include "framework/forms/TvqDialog.h"

#include <QDate>

class QCheckBox;
class QDateEdit;

namespace orvia::modules::cash {

class TTCB020Affirm : public TvqDialog {
    Q_OBJECT
public:
    enum InitialStates { NoneConfirmed = 0, AllConfirmed = 1, Mixed = 2 };
    TTCB020Affirm(int initialState, const QDate& payDay, QWidget* parent = nullptr);

    QDateEdit* PayDayEdit() const { return m_day; }
    QCheckBox* PassedBox() const { return m_passed; }
    QCheckBox* NotPassedBox() const { return m_notPassed; }
    // The day chosen; null while none is.
    QDate PayDay() const;
    bool PlanPassed() const;
    // "确定": whether the choice is complete (the dialog then closes with OK); else says what is missing.
    bool Accept();

private:
    QDateEdit* m_day = nullptr;
    QCheckBox* m_passed = nullptr;
    QCheckBox* m_notPassed = nullptr;
};

} // namespace orvia::modules::cash
