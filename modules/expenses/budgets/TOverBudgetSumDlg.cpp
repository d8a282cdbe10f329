/*
 * Asks for a percentage or a fixed amount and turns it into the over-budget allowance of a budget
 * line. ChooseWay keeps the way, the radio buttons and the enabled input in step; OK runs Confirm,
 * which stores the value or returns the message that keeps the dialog open. A caller reads the way
 * and the value after mrOk and passes them with a line's amount to the static Allowance, which
 * needs no dialog.
 */
#include "modules/expenses/budgets/TOverBudgetSumDlg.h"

#include "platform/ui/MessageBox.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::budgets {

TOverBudgetSumDlg::TOverBudgetSumDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("OverBudgetSumDlg"));
    setWindowTitle(QStringLiteral("批量设置可超金额"));
    auto* rows = new QFormLayout(ClientArea());
    m_byPercent = new QRadioButton(QStringLiteral("按金额比例设置(%):"), ClientArea());
    m_byAmount = new QRadioButton(QStringLiteral("按固定金额设置:"), ClientArea());
    m_percent = new QLineEdit(QStringLiteral("0"), ClientArea());
    m_amount = new QLineEdit(QStringLiteral("0"), ClientArea());
    for (QLineEdit* edit : {m_percent, m_amount}) {
        // Neither value can be negative: a minus typed goes at once.
        auto* numbers = new QDoubleValidator(0, 1e12, 2, edit);
        // Standard notation refuses exponent forms such as 1e5, which the validator accepts by
        // default.
        numbers->setNotation(QDoubleValidator::StandardNotation);
        edit->setValidator(numbers);
        // setText does not emit textEdited, so the handler cannot call itself.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
            if (typed.contains(u'-')) edit->setText(QString(typed).remove(u'-'));
        });
    }
    rows->addRow(m_byPercent, m_percent);
    rows->addRow(m_byAmount, m_amount);
    connect(m_byPercent, &QRadioButton::toggled, this, [this](bool on) { if (on) ChooseWay(ByPercent); });
    connect(m_byAmount, &QRadioButton::toggled, this, [this](bool on) { if (on) ChooseWay(ByAmount); });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (const QString refusal = Confirm(); !refusal.isEmpty()) MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        else setModalResult(mrOk);
    });
    ChooseWay(ByPercent);
}

// Checking a button emits toggled, which calls this method again with the same way; that nested
// call changes no button, so it ends there.
void TOverBudgetSumDlg::ChooseWay(Way way)
{
    m_way = way;
    m_byPercent->setChecked(way == ByPercent);
    m_byAmount->setChecked(way == ByAmount);
    m_percent->setEnabled(way == ByPercent);
    m_amount->setEnabled(way == ByAmount);
    (way == ByPercent ? m_percent : m_amount)->setFocus();
}

QString TOverBudgetSumDlg::Confirm()
{
    const QString typed = (m_way == ByPercent ? m_percent : m_amount)->text().trimmed().remove(u'-');
    const auto value = Currency::parse(typed);
    if (typed.isEmpty() || !value) return m_way == ByPercent ? QStringLiteral("请输入金额比例值。") : QStringLiteral("请输入固定金额值。");
    // Reached with a parsed value, so a refused entry leaves the former value in place.
    m_value = value->rounded(2);
    return {};
}

Currency TOverBudgetSumDlg::Allowance(Way way, const Currency& value, const Currency& amount)
{
    // Exact in ten-thousandths: the cent is rounded with halves to even.
    const int64_t scaled = way == ByAmount ? value.scaled() : (amount * value).scaled() / 100;
    // 5% of 100.50 arrives as 50250: cents is 502, rest is 50, and the even 502 stays 5.02. 5% of
    // 100.30 arrives as 50150, and the odd 501 goes up to 5.02 as well.
    const int64_t cents = scaled / 100, rest = scaled % 100;
    int64_t rounded = cents;
    if (rest > 50 || (rest == 50 && cents % 2 != 0)) rounded = cents + 1;
    else if (rest < -50 || (rest == -50 && cents % 2 != 0)) rounded = cents - 1;
    return Currency::fromScaled(rounded * 100);
}

} // namespace orvia::modules::budgets
