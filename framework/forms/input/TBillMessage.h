#pragma once
// A message about the current bill to a list of employees ("单据消息"): the
// form gives the bill and its kind, its heirs the text and the recipients.
// The message service sends it through IBillMessageSender; the sender is
// made on the form's first message and kept for the form's life.

#include <QString>
#include <functional>
#include <memory>

namespace orvia {

class TvqBaseInputForm;

struct TBillMessage {
    QString Text;
    QString ReceiverNos; // employee numbers, a comma list
    QString Type;
    QString BlNo;
    QString BlKindNo;
};

class IBillMessageSender {
public:
    virtual ~IBillMessageSender() = default;
    virtual void Send(const TBillMessage& message) = 0;
};

// The message service's sender; none: bill messages are not set up.
using BillMessageSenderFactory = std::function<std::unique_ptr<IBillMessageSender>()>;
void SetBillMessageSenderFactory(BillMessageSenderFactory factory);

class TBillMessageSending {
public:
    explicit TBillMessageSending(TvqBaseInputForm& form) : m_form(form) {}
    // Sends the message of the form's current bill; a refusal or failure is shown in an error box
    // and answers false.
    bool Send();

private:
    void send();
    TvqBaseInputForm& m_form;
    std::unique_ptr<IBillMessageSender> m_sender;
};

} // namespace orvia
