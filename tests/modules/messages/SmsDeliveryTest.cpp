// Short messages from the message window to the SMS gateway, end to end: the
// stand-in gateway runs in this process on a loopback port the data server's
// outbox is pointed at; a copy reaches it once per receiver who has a mobile
// number, with the sender's signature and the priority; while it is down the
// rows wait and the server state says so; a scheduled one goes at its time.
#include "tests/modules/messages/MessagesFixture.h"

#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/forms/TSelNodeListForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/net/ServiceThread.h"
#include "services/smsgateway/SmsGateway.h"

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;
using orvia::smsgateway::SmsGatewayService;

namespace {

class SmsDeliveryTest : public GatewayMessagesTest {
protected:
    QString results() { return text(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(5)) || '/' || CAST(MIN(SendResult) AS VARCHAR(5)) FROM TDA003")); }
};

TEST_P(SmsDeliveryTest, AMessageCopyReachesTheGatewayOncePerReceiverWithAMobileNumber)
{
    TInfoModule module(dm->DBConn);
    TVQInformation info = message(QStringLiteral("下午三点开会"), {"0031", "0032", "0033"});
    info.InscribeSet = QStringLiteral("001011030");
    module.NewInfo(info, true, true, QStringLiteral("0031@13900000031,0032@13688800032,&0033@"));
    deliver();
    const auto taken = m_gateway->taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].numbers, (QStringList{"13900000031", "13688800032"}));
    EXPECT_EQ(taken[0].text, QString::number(info.InfoNo.toLongLong() % 10000) + QStringLiteral("@采购员:下午三点开会"));
    EXPECT_EQ(taken[0].priority, 3);
    EXPECT_TRUE(taken[0].nickname);
    EXPECT_EQ(results(), QStringLiteral("2/1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA005 R INNER JOIN TDA003 S ON S.MessageNo = R.MessageNo WHERE R.SendResult = 1")), 2);
    deliver();
    EXPECT_EQ(m_gateway->taken().size(), 1u);
    EXPECT_EQ(GetSmsServerState(dm->DBConn).state, 0);
    // The receiver choice of the message shows whom it reached.
    for (const auto& [who, shown] : {std::pair{"0031", "是"}, {"0032", "是"}, {"0033", "否"}})
        EXPECT_EQ(IsSmsSent(dm->DBConn, QString::fromLatin1(who), info.InfoNo), QString::fromUtf8(shown)) << who;

    // A number the gateway refuses is marked so and not tried again.
    m_gateway->refuse(QStringLiteral("13900000031"));
    TVQInformation again = message(QStringLiteral("改到四点"), {"0031"});
    module.NewInfo(again, true, true, QStringLiteral("0031@13900000031"));
    deliver();
    deliver();
    EXPECT_EQ(m_gateway->taken().size(), 2u);
    EXPECT_EQ(text(QStringLiteral("SELECT R.ResultText FROM TDA005 R INNER JOIN TDA003 S ON S.MessageNo = R.MessageNo WHERE S.InfoNo = '%1'")
                       .arg(again.InfoNo)),
              QStringLiteral("空号"));
}

TEST_P(SmsDeliveryTest, WhileTheGatewayIsDownTheMessagesWaitAndGoOnceItIsBack)
{
    m_gateway->setAvailable(false);
    TInfoModule module(dm->DBConn);
    TVQInformation info = message(QStringLiteral("仓库盘点"), {"0031"});
    module.NewInfo(info, true, true, QStringLiteral("0031@13900000031"));
    deliver();
    SmsServerState state = GetSmsServerState(dm->DBConn);
    EXPECT_EQ(state.state, 1);
    EXPECT_EQ(state.waiting, 1);
    EXPECT_EQ(results(), QStringLiteral("1/0"));

    m_gateway->setAvailable(true);
    deliver();
    state = GetSmsServerState(dm->DBConn);
    EXPECT_EQ(state.state, 0);
    EXPECT_EQ(state.waiting, 0);
    EXPECT_EQ(m_gateway->taken().size(), 1u);
    EXPECT_EQ(results(), QStringLiteral("1/1"));
}

TEST_P(SmsDeliveryTest, AScheduledReminderGoesAtItsTimeAndNotBefore)
{
    const DateTime start = DateTime::fromParts(2026, 12, 28, 9, 0, 0);
    ScopedTestClock clock(start);
    // A document's reminder to 0032 at half past ten.
    EXPECT_EQ(crafted("RDA002_InterfaceSendMess", {{"@InfoText", "合同今天到期"}, {"@ReManList", "*0032"},
                                                   {"@SendDate", Variant(DateTime::fromDate(2026, 12, 28))},
                                                   {"@SendTime", Variant(DateTime::fromParts(1899, 12, 30, 10, 30, 0))}}),
              QString());
    deliver();
    EXPECT_TRUE(m_gateway->taken().empty());
    clock.set(DateTime::fromParts(2026, 12, 28, 10, 29, 0));
    deliver();
    EXPECT_TRUE(m_gateway->taken().empty());
    clock.set(DateTime::fromParts(2026, 12, 28, 10, 31, 0));
    deliver();
    ASSERT_EQ(m_gateway->taken().size(), 1u);
    EXPECT_EQ(m_gateway->taken()[0].numbers, QStringList{"13688800032"});
    EXPECT_EQ(m_gateway->taken()[0].text, QStringLiteral("合同今天到期"));
}

ORVIA_BOTH_BACKENDS(SmsDeliveryTest);

} // namespace
