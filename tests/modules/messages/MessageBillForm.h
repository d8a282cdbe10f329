#pragma once
// The sample bill form with the message its "发送消息" hands over: the text,
// the receivers' numbers and whether an SMS copy is the default.

#include "tests/forms/samples/TSampleBillForm.h"

namespace orvia::testing {

class MessageBillForm : public samples::TSampleBillForm {
public:
    QString messageText, recipients, smsDefault = QStringLiteral("0");
    QString GetBillMessageText() override { return messageText; }
    QString GetBillMessageExtra() override { return recipients; }
    QString GetBillMessageType() override { return smsDefault; }
};

} // namespace orvia::testing
