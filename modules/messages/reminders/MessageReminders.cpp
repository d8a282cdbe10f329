#include "modules/messages/reminders/MessageReminders.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"
#include "framework/forms/import/ImportRows.h"
#include "modules/messages/core/MessageRoutines.h"

namespace orvia::modules::messages {

namespace {

// The server reads them, for the operator himself (the super user for anyone);
// the registry's caller gets them as rows of his data set.
void open(TADODataSet& dataSet, TADOConnection& connection, const QString& procedure, const QString& empNo)
{
    auto rows = OpenMessageRows(connection, procedure, {{QStringLiteral("@EmpNo"), Variant(empNo.trimmed())}});
    import::copyRows(*rows, dataSet);
}

} // namespace

void OpenUnreadMessages(const QString& empNo, int& count, TADOConnection& connection, TADODataSet& dataSet)
{
    count = 0;
    open(dataSet, connection, QStringLiteral("RDA002_UnreadMessages"), empNo);
}

void OpenPendingBulletins(const QString& empNo, int& count, TADOConnection& connection, TADODataSet& dataSet)
{
    count = 0;
    open(dataSet, connection, QStringLiteral("RDA002_PendingBulletins"), empNo);
}

void RegisterMessageReminders()
{
    TVQRemindServiceRegist::Register(QStringLiteral("TDA002_Remind"), QStringLiteral("最新未读消息"),
                                     [](const QString& empNo, const QString&, int& count, TADODataSet& dataSet) {
                                         OpenUnreadMessages(empNo, count, GetSecondConnection(), dataSet);
                                     });
    TVQRemindServiceRegist::Register(QStringLiteral("TDA002Bulletin_Remind"), QStringLiteral("待阅公告"),
                                     [](const QString& empNo, const QString&, int& count, TADODataSet& dataSet) {
                                         OpenPendingBulletins(empNo, count, GetSecondConnection(), dataSet);
                                     });
}

} // namespace orvia::modules::messages
