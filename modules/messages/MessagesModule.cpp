/*
 * Makes the messages module known to the rest of the program in one call: reminders, the
 * bill-message sender, addressee choice and outside short messages first, then two windows, each
 * registered by class name with its Qt meta-object.
 */
#include "modules/messages/MessagesModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/messages/forms/TAddresseeSelectDialog.h"
#include "modules/messages/forms/TBillComInfo.h"
#include "modules/messages/notes/TMsgManage.h"
#include "modules/messages/outside/TWInfoOwner.h"
#include "modules/messages/reminders/MessageReminders.h"

namespace orvia::modules::messages {

void registerMessagesModule()
{
    RegisterMessageReminders();
    RegisterBillMessageSender();
    RegisterAddresseeChoice();
    RegisterOutsideSmsRoutines();
    // The main window's "发送信息" and "浏览信息".
    RegisterBillClass(QStringLiteral("TMsgManage"), &TMsgManage::staticMetaObject);
    RegisterBillClass(QStringLiteral("TNoteRecvForm"), &TNoteRecvForm::staticMetaObject);
}

} // namespace orvia::modules::messages
