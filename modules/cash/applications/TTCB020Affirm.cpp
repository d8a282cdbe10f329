/*
 * Asks for a pay day and a yes or no on the plan, and closes with OK only when both are given. The
 * constructor fills the controls from the caller's state and date, the confirm button runs the
 * check, and the caller then reads the results through the getters. An unset day is held as the
 * minimum date of the date box, and the getter turns it back into a null date.
 */
#include "modules/cash/applications/TTCB020Affirm.h"

#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::cash {

TTCB020Affirm::TTCB020Affirm(int initialState, const QDate& payDay, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTCB020Affirm"));
    setWindowTitle(QStringLiteral("请选择确认信息"));
    LabelCaption()->setText(QStringLiteral("请选择确认信息"));
    auto* rows = new QFormLayout(ClientArea());
    m_day = new QDateEdit(ClientArea());
    m_day->setObjectName(QStringLiteral("DBTShouldPayDt"));
    m_day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_day->setCalendarPopup(true);
    // An empty day is shown as the minimum, with no text.
    m_day->setMinimumDate(QDate(1900, 1, 1));
    m_day->setSpecialValueText(QStringLiteral(" "));
    m_day->setDate(payDay.isValid() ? payDay : m_day->minimumDate());
    rows->addRow(QStringLiteral("确定付款日期:"), m_day);
    m_passed = new QCheckBox(ClientArea());
    m_passed->setObjectName(QStringLiteral("CheckBox1"));
    m_notPassed = new QCheckBox(ClientArea());
    m_notPassed->setObjectName(QStringLiteral("CheckBox2"));
    rows->addRow(QStringLiteral("计划通过:"), m_passed);
    rows->addRow(QStringLiteral("计划未通过:"), m_notPassed);
    // The mixed state, 2, equals neither constant, so both boxes start clear.
    m_passed->setChecked(initialState == AllConfirmed);
    m_notPassed->setChecked(initialState == NoneConfirmed);
    // A pair: ticking one clears the other.
    connect(m_passed, &QCheckBox::toggled, this, [this](bool on) {
        // Clearing the other box fires its own signal with false, which does nothing, so the two
        // handlers do not call each other endlessly. A ticked box can still be unticked, leaving
        // neither.
        if (on) m_notPassed->setChecked(false);
    });
    connect(m_notPassed, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_passed->setChecked(false);
    });
    auto* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    resize(300, 200);
}

// The minimum date stands for "no day", so 1900-01-01 itself cannot be returned as a choice.
QDate TTCB020Affirm::PayDay() const { return m_day->date() == m_day->minimumDate() ? QDate() : m_day->date(); }

bool TTCB020Affirm::PlanPassed() const { return m_passed->isChecked(); }

bool TTCB020Affirm::Accept()
{
    // The day is checked first, so a dialog lacking both answers reports only the day until it is
    // set.
    if (!PayDay().isValid()) {
        messageBox(this, GetPhrase(7750), QStringLiteral("提示(7750)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!m_passed->isChecked() && !m_notPassed->isChecked()) {
        messageBox(this, QStringLiteral("请选择计划是否通过!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::cash
