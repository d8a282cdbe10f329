/*
 * Asks for the day, and where needed the settlement number and the arrived amount, that confirm
 * one side of a transfer. The constructor builds the fields for both dialog classes and hides what
 * the case does not need; the bank dialog then shows the number and overrides its check. The
 * caller sets the company and the payment's day before the dialog runs. Pressing the confirm
 * button runs the checks, and the values are stored once they pass.
 */
#include "modules/cash/transfers/TTCB007Dialogs.h"

#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Currency.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::cash {

TTCB007_ONEDialog::TTCB007_ONEDialog(const QString& caption, bool receipt, bool received, TADOConnection* db, QWidget* parent)
    : TvqDialog(parent), m_receipt(receipt), m_db(db)
{
    setObjectName(QStringLiteral("TCB007_ONEDialog"));
    setWindowTitle(caption);
    LabelCaption()->setText(receipt ? QStringLiteral("收款确认对话框") : QStringLiteral("付款确认对话框"));
    auto* rows = new QFormLayout(ClientArea());
    m_squareNo = new QLineEdit(ClientArea());
    m_squareNo->setObjectName(QStringLiteral("munber"));
    m_numberLabel = new QLabel(ClientArea());
    m_numberLabel->setObjectName(QStringLiteral("PianHao"));
    rows->addRow(m_numberLabel, m_squareNo);
    m_numberLabel->hide();
    m_squareNo->hide();
    // The day starts as the database server's date, not the workstation's.
    m_day = new TDateEdit(ClientArea());
    m_day->setObjectName(QStringLiteral("riqidate"));
    m_day->setValue(Variant(GetServerDateTime(db).datePart()));
    rows->addRow(receipt ? QStringLiteral("收款日期:") : QStringLiteral("付款日期:"), m_day);
    m_received = new QLineEdit(ClientArea());
    m_received->setObjectName(QStringLiteral("GathSum"));
    m_received->setAlignment(Qt::AlignRight);
    auto* receivedLabel = new QLabel(QStringLiteral("实际收款金额"), ClientArea());
    receivedLabel->setObjectName(QStringLiteral("LbGathSum"));
    rows->addRow(receivedLabel, m_received);
    receivedLabel->setVisible(received);
    m_received->setVisible(received);
    // The dialog closes with mrOk only when Accept has stored the values; a refusal leaves it open
    // for correction.
    connect(AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    resize(371, 180);
}

void TTCB007_ONEDialog::showNumber(const QString& caption)
{
    m_bank = true;
    m_numberLabel->setText(caption);
    m_numberLabel->show();
    m_squareNo->show();
}

QString TTCB007_ONEDialog::dayRefusal() const
{
    if (!m_day->isEmpty()) return {};
    return m_receipt ? QStringLiteral("请输入收款日期") : QStringLiteral("请输入付款日期");
}

// A receipt returns here without asking the database.
QString TTCB007_ONEDialog::closedRefusal() const
{
    // Only a payment's day is held to the closed months here; the server holds both.
    if (m_receipt || checks::IsAfterMoneyCheckout(m_day->value().toDateTime(), ComNo, m_db)) return {};
    return QStringLiteral("该期间已结账");
}

// Only dates are compared: a payment of the 5th at 15:00 allows a receipt on the 5th and refuses
// one on the 4th. Without LimitedTime there is nothing to hold the day to.
QString TTCB007_ONEDialog::orderRefusal() const
{
    if (!m_receipt || !LimitedTime || LimitedTime->date() <= m_day->value().toDateTime().date()) return {};
    return QStringLiteral("收款日期不能小于付款日期");
}

QString TTCB007_ONEDialog::receivedRefusal() const
{
    // isHidden tells whether the field itself was hidden, so the answer is right even before the
    // dialog is on screen, when isVisible would still be false.
    if (m_received->isHidden() || !m_received->isEnabled()) return {};
    const QString typed = m_received->text().trimmed();
    if (typed.isEmpty()) return QStringLiteral("请输入实际收款金额");
    // Thousands separators are dropped before parsing, so "1,234.50" is read as 1234.50.
    if (!Currency::parse(QString(typed).remove(u','))) return QStringLiteral("实际收款金额录入不正确，请重新录入");
    return {};
}

bool TTCB007_ONEDialog::Accept()
{
    // The checks in the order the dialog's fields are read: a bank side its number first and the
    // payment order before the closed months, a cash side the closed months first.
    QString refusal = NumberRefusal();
    // The first refusal wins. An empty day is refused before the two checks that compare it.
    if (refusal.isEmpty()) refusal = dayRefusal();
    if (refusal.isEmpty()) refusal = m_bank ? orderRefusal() : closedRefusal();
    if (refusal.isEmpty()) refusal = m_bank ? closedRefusal() : orderRefusal();
    if (refusal.isEmpty()) refusal = receivedRefusal();
    if (!refusal.isEmpty()) {
        if (!NumberRefusal().isEmpty()) m_squareNo->setFocus();
        else m_day->setFocus();
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const bool receivedAsked = !m_received->isHidden() && m_received->isEnabled();
    // The amount is stored without commas, and stays empty when it was not asked for, so a reader
    // can tell the two cases apart.
    m_values = {m_day->value(), m_squareNo->text().trimmed(), receivedAsked ? QString(m_received->text().trimmed()).remove(u',') : QString()};
    return true;
}

TTCB007_TOWDialog::TTCB007_TOWDialog(const QString& caption, bool receipt, bool received, TADOConnection* db, QWidget* parent)
    : TTCB007_ONEDialog(caption, receipt, received, db, parent)
{
    setObjectName(QStringLiteral("TCB007_TOWDialog"));
    // The base constructor has already made the label and the field, so they can be shown here.
    showNumber(receipt ? QStringLiteral("收款结算编号:") : QStringLiteral("付款结算编号:"));
}

QString TTCB007_TOWDialog::NumberRefusal() const
{
    return SquareNo()->text().trimmed().isEmpty() ? QStringLiteral("请输入") + m_numberLabel->text() : QString();
}

} // namespace orvia::modules::cash
