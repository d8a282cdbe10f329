// The message reminder sources as the registry runs them for an employee:
// unread messages of the last 30 days, and bulletins to read, each once,
// published to everybody or to a department on his path (whole department
// numbers: "/1/" is not "/12/").
#include "tests/modules/messages/MessagesFixture.h"

#include "framework/data/datamodules/TVQRemindServiceRegist.h"
#include "modules/messages/MessagesModule.h"
#include "platform/core/BusinessClock.h"

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;

namespace {

// Runs the reminder routines by key, as found in the registry, and compares the returned message
// numbers, in order, with the rows each test has written. SetUp registers the module and arranges
// departments whose numbers share leading digits. The bulletin helper stores and publishes through
// the message module, and remind runs a routine for one employee and flattens its rows to text.
// Registration has to come before a lookup, and rows have to be written before the routine is run.
class MessageRemindersTest : public MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it is asked for
        // here before anything touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        registerMessagesModule();
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, ListSn, StopUseState) VALUES "
                              "('0201', '0201', '采购一组', '/02/0201/', 3, 1), ('1', '1', '一部', '/1/', 4, 1), ('12', '12', '十二部', '/12/', 5, 1)"));
        // 0032 now hangs on path /02/0201/, and 0031 gains /12/, whose text begins like /1/
        // without being below it.
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES ('0032', '01', '0201', 1), ('0031', '01', '12', 1)"));
        direct(QStringLiteral("UPDATE TAF183 SET StopUseState = 0 WHERE EmpNo = '0033'"));
        asSuperUser();
    }
    QStringList remind(const char* key, const char* empNo)
    {
        // An unknown key fails the expectation and yields an empty list. That failure is needed,
        // because an empty list alone would satisfy a test expecting no reminders.
        const TVQRemindRoutine routine = TVQRemindServiceRegist::FindRoutine(QString::fromLatin1(key));
        EXPECT_TRUE(bool(routine)) << key;
        if (!routine) return {};
        TADODataSet rows;
        // The count starts at -1, so a routine that never sets it fails; these routines report 0
        // and deliver their result as rows.
        int count = -1;
        routine(QString::fromLatin1(empNo), QString(), count, rows);
        EXPECT_EQ(count, 0);
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("ContentText")).AsString() + u'/' + rows.FieldByName(QStringLiteral("BlKindNo")).AsString();
        return out;
    }
    QString bulletin(const char* body, const char* depts)
    {
        TInfoModule module(dm->DBConn);
        TVQInformation info;
        info.Sender = employee("0001");
        info.InfoKind = int(InfoKind::Bulletin);
        info.InfoText = QString::fromUtf8(body);
        // NewInfo comes first because it fills InfoNo, which the publish settings are then stored
        // under. An empty department list publishes to everybody.
        module.NewInfo(info, true);
        module.SavePublishSettings(info.InfoNo, QString::fromLatin1(depts), true, DateTime());
        return info.InfoNo;
    }
};

TEST_P(MessageRemindersTest, UnreadMessagesAreThoseOfTheLast30DaysStillToRead)
{
    // The lower-case key finds the same entry as TDA002_Remind: keys are matched without regard to
    // case.
    EXPECT_EQ(TVQRemindServiceRegist::Find(QStringLiteral("tda002_remind"))->Caption, QStringLiteral("最新未读消息"));
    EXPECT_EQ(TVQRemindServiceRegist::Find(QStringLiteral("TDA002Bulletin_Remind"))->Caption, QStringLiteral("待阅公告"));
    // Registering a known key again with an empty routine must not displace the routine in place,
    // which the calls below still run.
    TVQRemindServiceRegist::Register(QStringLiteral("TDA002_Remind"), QStringLiteral("别的"), {});
    EXPECT_TRUE(bool(TVQRemindServiceRegist::FindRoutine(QStringLiteral("TDA002_Remind"))));
    EXPECT_EQ(TVQRemindServiceRegist::FindRoutine(QStringLiteral("NoSuch_Remind")), nullptr);

    // The real time is taken before the test clock takes over, so the offsets and the final return
    // to today share one base: 31 days back falls outside the 30-day window, 29 days back inside
    // it.
    const DateTime now = BusinessClock::now();
    ScopedTestClock clock(now.addDays(-31));
    TInfoModule module(dm->DBConn);
    TVQInformation old = message(QStringLiteral("上月的"), {"0031"});
    old.Sender = employee("0001");
    module.NewInfo(old, true);
    clock.set(now.addDays(-29));
    TVQInformation recent = message(QStringLiteral("这月的"), {"0031", "0032"});
    recent.Sender = employee("0001");
    module.NewInfo(recent, true);
    TVQInformation draft = message(QStringLiteral("草稿"), {"0031"});
    draft.Sender = employee("0001");
    // Passing false keeps the message a draft. It is as recent as the one before it and has the
    // same receiver, so only its unsent state can keep it off the list.
    module.NewInfo(draft, false);
    clock.set(now);
    EXPECT_EQ(remind("TDA002_Remind", "0031"), QStringList{recent.InfoNo + QStringLiteral("/COLOOK")});
    EXPECT_EQ(remind("TDA002_Remind", "0033"), QStringList());
}

TEST_P(MessageRemindersTest, ABulletinComesOnceToEachEmployeeOnWhosePathItIsPublished)
{
    const QString all = bulletin("全体员工", "");
    // Both numbers lie on the path /02/0201/, so a plain join over the published departments would
    // list this bulletin twice for 0032.
    const QString purchasing = bulletin("采购部和一组", "02,0201");
    const QString one = bulletin("一部", "1");
    // Newest first; the one to 02 and 0201 once for 李四 of both.
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0032"), (QStringList{purchasing + "/TDA002_2", all + "/TDA002_2"}));
    // 张三 of 十二部 (/12/) is not in 一部 (/1/).
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0031"), QStringList{all + "/TDA002_2"});
    // Without an active department only the bulletin to everybody.
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0033"), QStringList{all + "/TDA002_2"});
    // The sender is not reminded of his own; one read is no longer listed.
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0001"), QStringList());
    // The bulletin is confirmed as read under the operator's login, employee 0002. His list then
    // loses the one to everybody and keeps the one to 02.
    asOperator();
    TInfoModule module(dm->DBConn);
    TVQInformation read;
    read.InfoNo = all;
    read.InfoKind = int(InfoKind::Bulletin);
    module.AffirmInfo(read);
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0002"), QStringList{purchasing + "/TDA002_2"});
    (void)one;
}

// A TEST_P suite runs nothing until it is instantiated.
ORVIA_BOTH_BACKENDS(MessageRemindersTest);

} // namespace
