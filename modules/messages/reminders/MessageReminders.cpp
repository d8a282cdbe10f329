#include "modules/messages/reminders/MessageReminders.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"

namespace orvia::modules::messages {

namespace {

constexpr int UnreadDays = 30;

void open(TADODataSet& dataSet, TADOConnection& connection, const QString& text, const QString& empNo, const DateTime* since = nullptr)
{
    dataSet.Close();
    dataSet.SetConnection(&connection);
    dataSet.SetCommandText(text);
    dataSet.Parameters().ParamByName(QStringLiteral("EmpNo")).SetValue(empNo.trimmed());
    if (since) dataSet.Parameters().ParamByName(QStringLiteral("Since")).SetValue(*since);
    dataSet.Open();
}

} // namespace

void OpenUnreadMessages(const QString& empNo, int& count, TADOConnection& connection, TADODataSet& dataSet)
{
    count = 0;
    const DateTime since = GetServerNow().addDays(-UnreadDays);
    open(dataSet, connection,
         QStringLiteral("SELECT R.InfoNo AS ID, R.InfoNo AS ContentText, M.SendTime AS SignTime, 'COLOOK' AS BlKindNo FROM TDA006 R "
                        "INNER JOIN TDA002 M ON M.InfoNo = R.InfoNo WHERE R.ReceiveManNo = :EmpNo AND R.IfBrowse = 1 AND "
                        "R.ReceiveManType = 1 AND M.SendManType = 1 AND M.SendTime > :Since ORDER BY M.SendTime DESC"),
         empNo, &since);
}

void OpenPendingBulletins(const QString& empNo, int& count, TADOConnection& connection, TADODataSet& dataSet)
{
    count = 0;
    open(dataSet, connection,
         QStringLiteral("SELECT M.InfoNo AS ID, M.InfoNo AS ContentText, M.SendTime AS SignTime, 'TDA002_2' AS BlKindNo FROM TDA002 M "
                        "INNER JOIN TDA028 P ON P.InfoNo = M.InfoNo WHERE M.SendManNo <> :EmpNo AND M.InfoKind = 3 AND "
                        "M.SendTime IS NOT NULL AND M.SendManType = 1 AND M.StopUseState = 1 AND P.IfPublish = 1 AND "
                        "(P.ExamineDept IS NULL OR P.ExamineDept = '' OR EXISTS (SELECT 1 FROM TAF183 E INNER JOIN TAF066 ED ON "
                        "ED.DeptNo = E.DeptNo INNER JOIN TAF066 D ON ',' + P.ExamineDept + ',' LIKE '%,' + D.DeptNo + ',%' AND "
                        "ED.NoPath LIKE '%/' + D.DeptNo + '/%' WHERE E.EmpNo = :EmpNo AND E.StopUseState = 1)) AND NOT EXISTS "
                        "(SELECT 1 FROM TDA029 R WHERE R.EmpNo = :EmpNo AND R.InfoNo = M.InfoNo) ORDER BY M.SendTime DESC"),
         empNo);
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
