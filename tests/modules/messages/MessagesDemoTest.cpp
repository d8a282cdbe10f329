// The demo account set's messages as its users meet them: unread messages
// and bulletins for the demo employees, one short message waiting for the
// gateway and a document's reminder waiting for its day.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"
#include "modules/messages/MessagesModule.h"
#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/outside/TWMesDispatch.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class MessagesDemoTest : public ProgramPath<ModuleFormsTest> {
protected:
    QStringList remind(const char* key, const char* empNo)
    {
        TADODataSet rows;
        int count = -1;
        TVQRemindServiceRegist::FindRoutine(QString::fromLatin1(key))(QString::fromLatin1(empNo), QString(), count, rows);
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        return out;
    }
};

TEST_P(MessagesDemoTest, TheDemoEmployeesFindTheirMessagesBulletinsAndWaitingShortMessages)
{
    seed::seedDemo(*db);
    modules::messages::registerMessagesModule();
    EXPECT_EQ(remind("TDA002_Remind", "0004"), (QStringList{"17", "15", "13", "11"}));
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0005"), QStringList{"22"});
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0003"), QStringList());
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0004"), QStringList{"21"});
    const modules::messages::SmsServerState state = modules::messages::GetSmsServerState(dm->DBConn);
    EXPECT_EQ(state.waiting, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010 WHERE InfoNo = '13'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA016 WHERE StopUseState = 0")), 1);
}

TEST_P(MessagesDemoTest, TheIncomingShortMessagesListTheOutsidePersonsAndUnknownNumbersNewestFirst)
{
    seed::seedDemo(*db);
    modules::messages::TWMesDispatch list(dm->DBConn);
    EXPECT_EQ(list.Column(QStringLiteral("CallNo")), (QStringList{"18600000000", "15000000003", "13912345678"}));
    EXPECT_EQ(list.Column(QStringLiteral("CustName")), (QStringList{"", "吴敏", "孙丽"}));
    EXPECT_EQ(list.Column(QStringLiteral("CAUnitNm")), (QStringList{"", "宁波塑胶厂", "新华百货"}));
}

ORVIA_BOTH_BACKENDS(MessagesDemoTest);

} // namespace
