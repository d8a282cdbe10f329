#pragma once
// Short messages to outside persons, the contacts of customers and
// suppliers: the owner takes the receivers the outside persons' form hands
// over ("name:number@mobile" items joined by ","), prepares the outside
// message window before each showing and, on its OK, has the data server
// store the message with all its short messages in one call, so that a
// failure stores nothing. The short messages leave when the data server's
// outbox hands them to the gateway.

#include "modules/messages/core/InfoRecords.h"

#include <QString>
#include <memory>

class QWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::messages {

class TWEditForm;

// The receivers of a receivers text: the name before the first ":", then the
// person number and the mobile number at the first "@"; kind 2 each.
TInfoManList ParseOutsideReceivers(const QString& text);

class TWInfoOwner {
public:
    TWInfoOwner(TADOConnection& connection, QWidget* parent);
    ~TWInfoOwner();

    const TInfoManList& ParseReceivers(const QString& text);
    // Shows the window on the receivers; true when it was closed with OK. A
    // failure to store is raised with phrase 11133 above the reason.
    bool SendInfo(const TInfoManList& receivers, bool resendChoice = false, bool keepReceiverEdit = false, const QString& initialText = {},
                  bool showModeSwitch = false, bool directNumbers = false);

    // The window's receiver button opens the outside-person chooser (then no resend choice).
    bool AllowReceiverChoice = false;
    bool ClearInitialText = false;
    QString FailedText = QStringLiteral("短信发送失败！");

    TWEditForm& EditForm() { return *m_form; }

private:
    TADOConnection& m_connection;
    std::unique_ptr<TWEditForm> m_form;
    TInfoManList m_receivers;
};

// "OutsideSms.Send" and "OutsideSms.Incoming" for the outside persons' form.
void RegisterOutsideSmsRoutines();

} // namespace orvia::modules::messages
