/*
 * Gathers a message from the form, checks it and hands it to the sender. The private send reports
 * each refusal by throwing, and Send turns that into an error box and false.
 */
#include "framework/forms/input/TBillMessage.h"

#include "framework/forms/TvqBaseInputForm.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>

namespace orvia {

namespace {
// A static inside the function is built on first use, so a factory may be set even during static
// initialization.
BillMessageSenderFactory& senderFactory()
{
    static BillMessageSenderFactory factory;
    return factory;
}
} // namespace

void SetBillMessageSenderFactory(BillMessageSenderFactory factory) { senderFactory() = std::move(factory); }

void TBillMessageSending::send()
{
    // Filled by position: GetBillMessageExtra supplies ReceiverNos, so the order of the struct's
    // members matters.
    const TBillMessage message{m_form.GetBillMessageText(), m_form.GetBillMessageExtra(), m_form.GetBillMessageType(),
                               m_form.GetCurrentBillNo(), m_form.GetBlKindNo()};
    if (message.BlNo.isEmpty()) throw Exception(QStringLiteral("单据号不能为空"));
    if (message.BlKindNo.isEmpty()) throw Exception(QStringLiteral("单据种类不能为空"));
    // A factory that gives null is asked again with the next message.
    if (!m_sender && senderFactory()) m_sender = senderFactory()();
    if (!m_sender) throw Exception(QStringLiteral("没有设置单据消息服务，不能发送消息！"));
    m_sender->Send(message);
}

bool TBillMessageSending::Send()
{
    WaitCursor wait;
    try {
        send();
        return true;
    } catch (const std::exception& e) {
        QWidget* owner = QApplication::activeWindow();
        m_form.MessageBox(owner ? owner : &m_form, QString::fromUtf8(e.what()), m_form.GetPhrase(1083), MB_ICONERROR);
        return false;
    }
}

} // namespace orvia
