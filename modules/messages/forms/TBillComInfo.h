#pragma once
// The bill-message sender: the operator of a bill form writes a message about
// the current bill in the message edit form, preset with the text and the
// receivers the bill form proposes; the message, its attachments, its short
// messages (a copy, or the forwarding to those who take their messages as
// SMS) and its link to the bill are stored in one call, all or nothing.

#include "framework/forms/input/TBillMessage.h"
#include "modules/messages/core/TInfoModule.h"

#include <memory>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::messages {

class TEditForm;

class TBillComInfo : public IBillMessageSender {
public:
    explicit TBillComInfo(TADOConnection& connection);
    ~TBillComInfo() override;

    void Send(const TBillMessage& message) override;
    TEditForm& Form() { return *m_form; }

    // The form the sender shows, for tests to answer in the operator's place.
    static std::function<void(TEditForm&)>& BeforeShow();

private:
    TInfoManList receiversOf(const QString& numbers);
    // The forwarding of a message without a copy: those who take messages as SMS.
    QString forwardingNumbers(TVQInformation& info);
    void store(TEditForm& form, const TBillMessage& message);

    TADOConnection& m_connection;
    TInfoModule m_module;
    std::unique_ptr<TEditForm> m_form;
    QString m_lastInfoTypeNo;
};

// Makes every bill form's "发送消息" use TBillComInfo on the data module's connection.
void RegisterBillMessageSender();

} // namespace orvia::modules::messages
