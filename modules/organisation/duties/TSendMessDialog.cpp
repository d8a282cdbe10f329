/*
 * Collects how and when a task's text is to go out; it sends nothing itself, the caller reads the
 * fields after the dialog closed with OK. Prepare has to run before each showing, since it sets
 * the day that Confirm compares with and decides whether a short message can be chosen. The check
 * box drives the rest: followNote opens or locks the short message fields, and ShortMessage
 * reports the choice.
 */
#include "modules/organisation/duties/TSendMessDialog.h"

#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace orvia::modules::organisation {

TSendMessDialog::TSendMessDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SendMessDialog"));
    setWindowTitle(QStringLiteral("发送信息"));
    resize(330, 220);
    auto* form = new QFormLayout(ClientArea());
    DutyManNm = new QLineEdit(ClientArea());
    DutyManNm->setObjectName(QStringLiteral("DutyManNm"));
    DutyManNm->setEnabled(false);
    form->addRow(QStringLiteral("收件人："), DutyManNm);
    MessageReg = new QLineEdit(ClientArea());
    MessageReg->setObjectName(QStringLiteral("MessageReg"));
    MessageReg->setReadOnly(true);
    form->addRow(QStringLiteral("收件人手机号："), MessageReg);
    SendDate = new QDateEdit(ClientArea());
    SendDate->setObjectName(QStringLiteral("SendDate"));
    SendDate->setCalendarPopup(true);
    SendDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    form->addRow(QStringLiteral("发送日期："), SendDate);
    SendTime = new QTimeEdit(ClientArea());
    SendTime->setObjectName(QStringLiteral("SendTime"));
    SendTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    form->addRow(QStringLiteral("发送时间："), SendTime);
    CheckBoxNote = new QCheckBox(QStringLiteral("发送短信"), ClientArea());
    CheckBoxNote->setObjectName(QStringLiteral("CheckBoxNote"));
    form->addRow(CheckBoxNote);
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("发送消息"));
    connect(BtnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(CheckBoxNote, &QCheckBox::toggled, this, [this] { followNote(); });
}

void TSendMessDialog::Prepare(const QString& receiver, const QString& mobileNo, const QDateTime& serverNow)
{
    // The day is taken from the server's time passed in, so a wrong workstation clock does not
    // shift the limit.
    m_today = serverNow.date();
    DutyManNm->setText(receiver);
    MessageReg->setText(mobileNo);
    SendDate->setDate(serverNow.date());
    SendTime->setTime(serverNow.time());
    CheckBoxNote->setChecked(false);
    CheckBoxNote->setEnabled(!mobileNo.trimmed().isEmpty());
    // Needed although the box is connected to followNote: toggled is emitted only on a change, and
    // on a box that is already clear setChecked(false) changes nothing.
    followNote();
}

void TSendMessDialog::followNote()
{
    const bool note = CheckBoxNote->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(SendDate), static_cast<QWidget*>(SendTime), static_cast<QWidget*>(MessageReg)}) w->setEnabled(note);
}

bool TSendMessDialog::ShortMessage() const { return CheckBoxNote->isChecked() && CheckBoxNote->isEnabled(); }

bool TSendMessDialog::Confirm()
{
    // Only the day is compared, and only for a short message: yesterday is refused, while an hour
    // already past today is accepted. An internal message ignores both fields.
    if (ShortMessage() && SendDate->date() < m_today) {
        messageBox(this, QStringLiteral("发送日期不能小于当前日期！"), captionHint(), MB_OK | MB_ICONWARNING);
        return false;
    }
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::organisation
