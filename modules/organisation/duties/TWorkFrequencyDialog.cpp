/*
 * Builds the inputs for a work frequency and keeps them consistent with each other. The text
 * chosen in selWork drives everything: apply asks EnabledInputs which inputs belong to it,
 * switches them on or off and then fits the day to the month. Typed text is corrected when editing
 * finishes, and spin steps are written into the edits, both through the same static functions
 * TwoDigits, DayOfMonth and Period. The dialog only holds the values; the schedule button hands
 * over to OnSchedule when that is set.
 */
#include "modules/organisation/duties/TWorkFrequencyDialog.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace orvia::modules::organisation {

namespace {

// EnabledInputs compares against these same texts, so a changed wording must be changed there too.
// The first entry is also where SetFrequency lands for a text it does not know.
const QStringList Frequencies = {QStringLiteral("暂停"),     QStringLiteral("每小时一次"), QStringLiteral("每天一次"),
                                 QStringLiteral("每周一次"), QStringLiteral("每月一次"),   QStringLiteral("每年一次"),
                                 QStringLiteral("每周期一次")};

} // namespace

TWorkFrequencyDialog::TWorkFrequencyDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("WorkFrequencyDialog"));
    setWindowTitle(QStringLiteral("工作频率"));
    resize(330, 400);
    auto* form = new QFormLayout(ClientArea());
    form->setObjectName(QStringLiteral("PanWork"));
    listDuty = new TvqDBLookUpComboBox2(ClientArea());
    listDuty->setObjectName(QStringLiteral("listDuty"));
    listDuty->setDispatchCode(QStringLiteral("TAX040"));
    form->addRow(QStringLiteral("职    责："), listDuty);
    selWork = new QComboBox(ClientArea());
    selWork->setObjectName(QStringLiteral("selWork"));
    selWork->addItems(Frequencies);
    form->addRow(QStringLiteral("工作频率："), selWork);
    // An edit with its spin: the spin steps by one within the range and the edit follows it.
    const auto spun = [&](const char* name, QLineEdit*& edit, QSpinBox*& spin, int low, int high, const QString& caption) {
        // The edit and spin parameters are references to the members, so the call fills in
        // txtHour, spinHour and the others. The narrow fixed width leaves the spin box showing
        // little more than its arrows, the number being read in the edit beside it.
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        spin = new QSpinBox(ClientArea());
        spin->setRange(low, high);
        spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        spin->setFixedWidth(18);
        row->addWidget(edit, 1);
        row->addWidget(spin);
        form->addRow(caption, row);
    };
    spun("txtHour", txtHour, spinHour, 0, 23, QStringLiteral("小时："));
    spun("txtMiniter", txtMiniter, spinMinute, 0, 59, QStringLiteral("分钟："));
    auto* periodRow = new QHBoxLayout;
    txtZhouqi = new QLineEdit(ClientArea());
    txtZhouqi->setObjectName(QStringLiteral("txtZhouqi"));
    unitLabel = new QLabel(QStringLiteral("小时"), ClientArea());
    periodRow->addWidget(txtZhouqi, 1);
    periodRow->addWidget(unitLabel);
    form->addRow(QStringLiteral("周期："), periodRow);
    spun("txtDay", txtDay, spinDay, 1, 31, QStringLiteral("日期："));
    selWeek = new QComboBox(ClientArea());
    selWeek->setObjectName(QStringLiteral("selWeek"));
    // The week begins with Sunday here, so index 0 is Sunday and index 6 Saturday.
    for (const char* d : {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"}) selWeek->addItem(QString::fromUtf8(d));
    form->addRow(QStringLiteral("星期："), selWeek);
    selMonth = new QComboBox(ClientArea());
    selMonth->setObjectName(QStringLiteral("selMonth"));
    for (const char* m : {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"})
        selMonth->addItem(QString::fromUtf8(m));
    form->addRow(QStringLiteral("月份："), selMonth);
    btnSchedule = new QPushButton(QStringLiteral("日程安排"), ClientArea());
    btnSchedule->setObjectName(QStringLiteral("btnSchedule"));
    form->addRow(btnSchedule);

    // Connected only now because adding the first item to a combo box already changes its index:
    // connected earlier, apply would run while later inputs are still null pointers.
    connect(selWork, &QComboBox::currentIndexChanged, this, [this] { apply(); });
    // editingFinished comes from the user leaving the edit or pressing Enter, not from setText, so
    // correcting the text inside the handler does not call it again.
    connect(txtHour, &QLineEdit::editingFinished, this, [this] { txtHour->setText(TwoDigits(txtHour->text(), 23)); });
    connect(txtMiniter, &QLineEdit::editingFinished, this, [this] { txtMiniter->setText(TwoDigits(txtMiniter->text(), 59)); });
    connect(txtDay, &QLineEdit::editingFinished, this, [this] { txtDay->setText(DayOfMonth(txtDay->text(), month())); });
    connect(txtZhouqi, &QLineEdit::editingFinished, this, [this] { txtZhouqi->setText(Period(txtZhouqi->text())); });
    // A new month can make the day too large: "31" becomes "30" on moving from January to April,
    // and stays "30" on moving back.
    connect(selMonth, &QComboBox::currentIndexChanged, this, [this] { txtDay->setText(DayOfMonth(txtDay->text(), month())); });
    connect(spinHour, &QSpinBox::valueChanged, this, [this](int v) { txtHour->setText(TwoDigits(QString::number(v), 23)); });
    connect(spinMinute, &QSpinBox::valueChanged, this, [this](int v) { txtMiniter->setText(TwoDigits(QString::number(v), 59)); });
    // The spin runs to 31 whatever the month, so the limit is applied here: with February enabled
    // and chosen, 31 is shown as "29".
    connect(spinDay, &QSpinBox::valueChanged, this, [this](int v) { txtDay->setText(DayOfMonth(QString::number(v), month())); });
    connect(btnSchedule, &QPushButton::clicked, this, [this] {
        WaitCursor wait;
        if (OnSchedule) OnSchedule();
    });
    Reset();
}

void TWorkFrequencyDialog::Reset()
{
    txtHour->setText(QStringLiteral("12"));
    txtMiniter->setText(QStringLiteral("00"));
    txtZhouqi->setText(QStringLiteral("2"));
    txtDay->setText(QStringLiteral("1"));
    SetFrequency(QStringLiteral("每天一次"));
}

void TWorkFrequencyDialog::SetFrequency(const QString& frequency)
{
    // indexOf gives -1 for an unknown text, which max turns into 0, the paused entry with every
    // input disabled.
    selWork->setCurrentIndex(std::max(0, int(Frequencies.indexOf(frequency))));
    // Called directly because the combo box sends no signal when the index stays the same. When it
    // does change, apply runs twice, with the same result.
    apply();
}

std::array<bool, 6> TWorkFrequencyDialog::EnabledInputs(const QString& frequency)
{
    //                    hour   minute week   day    month  period
    if (frequency == u"每小时一次") return {false, true, false, false, false, false};
    if (frequency == u"每天一次") return {true, true, false, false, false, false};
    if (frequency == u"每周一次") return {true, true, true, false, false, false};
    if (frequency == u"每月一次") return {true, true, false, true, false, false};
    if (frequency == u"每年一次") return {true, true, false, true, true, false};
    if (frequency == u"每周期一次") return {true, true, false, false, false, true};
    // The paused entry and any unknown text leave nothing to enter.
    return {false, false, false, false, false, false};
}

void TWorkFrequencyDialog::apply()
{
    const std::array<bool, 6> on = EnabledInputs(selWork->currentText());
    txtHour->setEnabled(on[0]);
    spinHour->setEnabled(on[0]);
    txtMiniter->setEnabled(on[1]);
    spinMinute->setEnabled(on[1]);
    selWeek->setEnabled(on[2]);
    txtDay->setEnabled(on[3]);
    spinDay->setEnabled(on[3]);
    selMonth->setEnabled(on[4]);
    txtZhouqi->setEnabled(on[5]);
    unitLabel->setEnabled(on[5]);
    // Must follow the enabling of selMonth, because month() looks at whether it is enabled. Going
    // from yearly in April to monthly lifts the limit from 30 to 31.
    txtDay->setText(DayOfMonth(txtDay->text(), month()));
}

// The combo index starts at 0 and months at 1. A disabled month gives 0, which DayOfMonth treats
// as a month of 31 days.
int TWorkFrequencyDialog::month() const { return selMonth->isEnabled() ? selMonth->currentIndex() + 1 : 0; }

QString TWorkFrequencyDialog::TwoDigits(const QString& text, int max)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // With max 23, "7" gives "07", "99" gives "23", and both "-5" and "x" give "00".
    return QStringLiteral("%1").arg(ok ? std::clamp(v, 0, max) : 0, 2, 10, QLatin1Char('0'));
}

QString TWorkFrequencyDialog::DayOfMonth(const QString& text, int month)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("1");
    // No year is known here, so February is allowed its leap day. For month 4, "31" gives "30" and
    // "0" gives "1".
    const int last = month == 2 ? 29 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
    return QString::number(std::clamp(v, 1, last));
}

QString TWorkFrequencyDialog::Period(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The text is kept as typed apart from outer blanks, so "1.5" and "0" stay, while "-1" and an
    // empty text become "2".
    return ok && v >= 0 ? text.trimmed() : QStringLiteral("2");
}

} // namespace orvia::modules::organisation
