/*
 * Holds the wording of a periodic charge and the dialog that edits it. Show fills the controls
 * from a setting, accept checks the raw text when the confirm button is clicked, and Entered turns
 * the controls back into a setting. The sign of payDayNum is split on the way in into a radio
 * button and a plain number of days, and put together again on the way out.
 */
#include "modules/sales/orders/PeriodicIncome.h"

#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::sales {

QString CycleText(int cycle)
{
    switch (cycle) {
    case 2: return QStringLiteral("月");
    case 3: return QStringLiteral("季");
    case 4: return QStringLiteral("年");
    default: return {};
    }
}

// For a quarterly charge of 1200.50 with payDayNum -5 the text names 季 twice, then 1200.5, 提前 and
// 5. Zero days also read as 提前.
QString PeriodicIncomeMemo(const PeriodicIncome& setting)
{
    const QString cycle = CycleText(setting.cycle);
    return QStringLiteral("1、付款方式：按%1支付。2、计价方式：每%1人民币%2元,%3%4天支付。")
        .arg(cycle, QString::number(setting.amount.toDouble(), 'g', 15), setting.payDayNum > 0 ? QStringLiteral("延后") : QStringLiteral("提前"),
             QString::number(std::abs(setting.payDayNum)));
}

TPeriodicIncomeDialog::TPeriodicIncomeDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("PeriodIncomeForm"));
    setWindowTitle(QStringLiteral("设置周期收入"));
    LabelCaption()->setText(QStringLiteral("设置周期收入"));
    auto* grid = new QGridLayout(ClientArea());
    m_cycle = new QComboBox(ClientArea());
    m_cycle->setObjectName(QStringLiteral("PayCyc"));
    m_cycle->setEditable(false); // a cycle is chosen, never typed
    for (int cycle : {2, 3, 4}) m_cycle->addItem(CycleText(cycle), cycle);
    grid->addWidget(new QLabel(QStringLiteral("付款方式:"), ClientArea()), 0, 0);
    grid->addWidget(m_cycle, 0, 1, 1, 3);
    m_amountLabel = new QLabel(ClientArea());
    m_amountLabel->setObjectName(QStringLiteral("LabAmount"));
    m_amount = new QLineEdit(ClientArea());
    m_amount->setObjectName(QStringLiteral("edtPrice"));
    grid->addWidget(new QLabel(QStringLiteral("计价方式:"), ClientArea()), 1, 0);
    grid->addWidget(m_amountLabel, 1, 1);
    grid->addWidget(m_amount, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("元人民币"), ClientArea()), 1, 3);
    m_advance = new QRadioButton(QStringLiteral("提前"), ClientArea());
    m_advance->setObjectName(QStringLiteral("rbAdvance"));
    m_delay = new QRadioButton(QStringLiteral("延后"), ClientArea());
    m_delay->setObjectName(QStringLiteral("rbDelay"));
    m_days = new QLineEdit(ClientArea());
    m_days->setObjectName(QStringLiteral("edtPayDayNum"));
    m_days->setValidator(new QIntValidator(0, 3650, m_days));
    grid->addWidget(m_advance, 2, 0);
    grid->addWidget(m_delay, 2, 1);
    grid->addWidget(m_days, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("天支付"), ClientArea()), 2, 3);
    const auto relabel = [this] { m_amountLabel->setText(QStringLiteral("每") + m_cycle->currentText()); };
    connect(m_cycle, &QComboBox::currentIndexChanged, this, relabel);
    // The first item became current before the signal was connected, so the label needs this one
    // call by hand.
    relabel();
    m_ok = AddButton(QStringLiteral("BitBtn4"), QStringLiteral("确定"));
    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
}

void TPeriodicIncomeDialog::Show(const PeriodicIncome* setting)
{
    // findData gives -1 for a cycle that is not in the list; max turns that into the first entry,
    // the month.
    m_cycle->setCurrentIndex(std::max(0, m_cycle->findData(setting ? setting->cycle : 2)));
    m_amount->setText(setting ? QString::number(setting->amount.toDouble(), 'g', 15) : QString());
    m_days->setText(setting ? QString::number(std::abs(setting->payDayNum)) : QString());
    (setting && setting->payDayNum > 0 ? m_delay : m_advance)->setChecked(true);
}

// Text that cannot be read becomes a zero amount or zero days here, so call it after accept has
// let the input through. 5 days with 提前 chosen give -5, with 延后 they give 5.
PeriodicIncome TPeriodicIncomeDialog::Entered() const
{
    PeriodicIncome out;
    out.cycle = m_cycle->currentData().toInt();
    out.amount = Currency::parse(m_amount->text().trimmed()).value_or(Currency());
    const int days = m_days->text().trimmed().toInt();
    out.payDayNum = m_advance->isChecked() ? -days : days;
    return out;
}

// The first failed check shows its message and returns without a modal result, so the dialog stays
// open. A zero amount passes, since only empty or unreadable text is refused.
void TPeriodicIncomeDialog::accept()
{
    const auto refuse = [this](const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    if (m_cycle->currentIndex() < 0) return refuse(QStringLiteral("付款方式不能为空！"));
    if (m_amount->text().trimmed().isEmpty() || !Currency::parse(m_amount->text().trimmed()))
        return refuse(m_amountLabel->text() + QStringLiteral("支付金额不能为空！"));
    if (m_days->text().trimmed().isEmpty()) return refuse(QStringLiteral("请填入提前/延后支付的天数！"));
    setModalResult(mrOk);
}

} // namespace orvia::modules::sales
