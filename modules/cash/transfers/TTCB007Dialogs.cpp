#include "modules/cash/transfers/TTCB007Dialogs.h"

#include "framework/data/datamodules/TServerClock.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::cash {

TTCB007_ONEDialog::TTCB007_ONEDialog(const QString& caption, bool bankSide, bool received, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCB007_ONEDialog"));
    setWindowTitle(caption);
    auto* rows = new QFormLayout(ClientArea());
    m_day = new TDateEdit(ClientArea());
    m_day->setObjectName(QStringLiteral("SquareDt"));
    m_day->setValue(Variant(GetServerDateTime()));
    rows->addRow(QStringLiteral("日期:"), m_day);
    m_squareNo = new QLineEdit(ClientArea());
    m_squareNo->setObjectName(QStringLiteral("BankSquareNo"));
    if (bankSide) rows->addRow(QStringLiteral("结算号:"), m_squareNo);
    else m_squareNo->hide();
    m_received = new QLineEdit(ClientArea());
    m_received->setObjectName(QStringLiteral("GathSum"));
    if (received) rows->addRow(QStringLiteral("收款金额:"), m_received);
    else m_received->hide();
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    resize(300, 160);
}

bool TTCB007_ONEDialog::Accept()
{
    if (m_day->isEmpty()) {
        MessageBox(this, QStringLiteral("请输入日期！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_values = {m_day->value(), m_squareNo->text().trimmed(), m_received->text().trimmed()};
    return true;
}

} // namespace orvia::modules::cash
