// The reminder short message of a work record: scheduled when the record asks
// for an SMS reminder, rewritten or removed with its changes, removed with the
// record, kept only by the record's own people, and handed to the gateway by
// the outbox at its time and not before.
#include "tests/modules/messages/MessagesFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TNoteRemind.h"
#include "platform/core/BusinessClock.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class ReminderMessagesTest : public GatewayMessagesTest {
protected:
    // A work record of 0031 (mobile 13900000031), registered by the operator.
    void SetUp() override
    {
        GatewayMessagesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, RegManNo, Dt, StartTime, EndTime, WorkDescr, RemindTime) VALUES "
                              "(701, '0031', '0002', '2027-01-05', '2027-01-05 09:00:00', '2027-01-05 10:30:00', '拜访华东商贸', "
                              "'2027-01-05 08:30:00')"));
    }
    // The record as the work register holds it after a save, with a change applied.
    std::unique_ptr<TADODataSet> record(const char* change = nullptr)
    {
        if (change) direct(QStringLiteral("UPDATE TDF006 SET %1 WHERE ID = 701").arg(QLatin1String(change)));
        return bills::openRows(dm->DBConn, QStringLiteral("SELECT ID, Dt, StartTime, EndTime, WorkDescr, RemindTime FROM TDF006 WHERE ID = 701"));
    }
    QString scheduled()
    {
        return text(QStringLiteral("SELECT M.CalledNo || '|' || M.InfoText || '|' || M.SendDt || ' ' || M.SendTime FROM TDA004 M "
                                   "INNER JOIN TDA017 L ON L.MessageNo = M.MessageNo WHERE L.RelevancyBlNo = '701' AND L.RelevancyBlKindNo = 'TDF006'"));
    }
    int rows() { return count(QStringLiteral("SELECT COUNT(*) FROM TDA004")) + count(QStringLiteral("SELECT COUNT(*) FROM TDA017")); }
};

TEST_P(ReminderMessagesTest, AWorkRecordsReminderFollowsItsSavesAndOnlyItsPeopleKeepIt)
{
    TNoteRemind remind(dm->DBConn);
    remind.Execute(*record(), TNoteRemind::Append, QStringLiteral("TDF006"), true);
    EXPECT_EQ(scheduled(), QStringLiteral("13900000031|2027-01-05 09:00～10:30 拜访华东商贸|2027-01-05 08:30:00"));
    EXPECT_EQ(text(QStringLiteral("SELECT SendPriLeveled FROM TDA004")), QStringLiteral("7"));

    remind.Execute(*record("StartTime = NULL, EndTime = NULL, RemindTime = '2027-01-04 17:00:00'"), TNoteRemind::Modify, QStringLiteral("TDF006"), true);
    EXPECT_EQ(scheduled(), QStringLiteral("13900000031|2027-01-05拜访华东商贸|2027-01-04 17:00:00")) << "no times: the day and the text";
    EXPECT_EQ(rows(), 2) << "rewritten in place";
    remind.Execute(*record(), TNoteRemind::Modify, QStringLiteral("TDF006"), false);
    EXPECT_EQ(rows(), 0) << "reminding off removes the message and its link";
    remind.Execute(*record(), TNoteRemind::Modify, QStringLiteral("TDF006"), true);
    EXPECT_EQ(rows(), 2) << "on again adds one";
    // A link whose message is gone counts as none.
    direct(QStringLiteral("DELETE FROM TDA004"));
    remind.Execute(*record(), TNoteRemind::Modify, QStringLiteral("TDF006"), true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA004")), 1);

    // Someone else's record is not his to remind of.
    direct(QStringLiteral("UPDATE TDF006 SET RegManNo = '0031' WHERE ID = 701"));
    EXPECT_THROW(remind.Execute(*record(), TNoteRemind::Modify, QStringLiteral("TDF006"), false), std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA004")), 1);
    asSuperUser();
    auto gone = record();
    direct(QStringLiteral("DELETE FROM TDF006 WHERE ID = 701"));
    remind.Execute(*gone, TNoteRemind::Delete, QStringLiteral("TDF006"), true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA004")), 0) << "the record's delete takes its message";
}

TEST_P(ReminderMessagesTest, TheOutboxSendsAReminderAtItsTimeAndNotBefore)
{
    ScopedTestClock clock(DateTime::fromParts(2027, 1, 5, 8, 0, 0));
    TNoteRemind(dm->DBConn).Execute(*record(), TNoteRemind::Append, QStringLiteral("TDF006"), true);
    deliver();
    EXPECT_TRUE(m_gateway->taken().empty());
    clock.set(DateTime::fromParts(2027, 1, 5, 8, 30, 0));
    deliver();
    ASSERT_EQ(m_gateway->taken().size(), 1u);
    EXPECT_EQ(m_gateway->taken()[0].numbers, QStringList{"13900000031"});
    EXPECT_EQ(m_gateway->taken()[0].text, QStringLiteral("2027-01-05 09:00～10:30 拜访华东商贸"));
    EXPECT_EQ(m_gateway->taken()[0].priority, 7);
    EXPECT_EQ(text(QStringLiteral("SELECT SendResult FROM TDA004")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT SendTime FROM TDA004")), QStringLiteral("08:30:00")) << "its planned time stays";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA005 R INNER JOIN TDA004 M ON M.MessageNo = R.MessageNo WHERE R.SendResult = 1")), 1);
    deliver();
    EXPECT_EQ(m_gateway->taken().size(), 1u) << "sent once";
}

ORVIA_BOTH_BACKENDS(ReminderMessagesTest);

} // namespace
