// The login a client process makes is shared by the sessions of that process
// (their keys share its GUID) on one account set, and ends after the last of them
// when the process stays away for the login idle time.
#include "services/dataserver/Sessions.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::dataserver;

namespace {

const QString kSet = QStringLiteral("Provider=x;Initial Catalog=Suite1");
const QString kGuid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
const QString kOther = QStringLiteral("{00000000-8B86-D011-B42D-00C04FC964FF}");

QString key(const QString& guid, const char* connection, int number)
{
    return guid + u'*' + QString::fromLatin1(connection) + u'*' + QString::number(number);
}

TEST(SessionLogin, TheConnectionsOfAProcessShareItsLoginOnOneAccountSet)
{
    ServerLimits limits;
    SessionTable sessions(limits);
    auto main = sessions.get(key(kGuid, "DBConn", 1), kSet);
    auto report = sessions.get(key(kGuid, "VQReportGetDataCon", 2), kSet);
    auto data = sessions.get(key(kGuid, "VQDBConnGetData", 3), kSet);
    auto otherProcess = sessions.get(key(kOther, "DBConn", 1), kSet);
    auto otherSet = sessions.get(key(kGuid, "OTHER_h_1", 4), QStringLiteral("Initial Catalog=Suite2"));

    EXPECT_FALSE(main->login().current());
    main->login().record(procedures::OperatorLogin{2, QStringLiteral("0002")});
    for (const auto& s : {report, data}) {
        ASSERT_TRUE(s->login().current()) << s->key().toStdString();
        EXPECT_EQ(s->login().current()->loginId, 2);
    }
    EXPECT_FALSE(otherProcess->login().current()) << "another process is not logged in by it";
    EXPECT_FALSE(otherSet->login().current()) << "nor is the process on another account set";

    // A new login on any of them replaces it for all; clearing it ends it for all.
    report->login().record(procedures::OperatorLogin{1, QStringLiteral("0001")});
    EXPECT_EQ(main->login().current()->loginId, 1);
    data->login().record(std::nullopt);
    EXPECT_FALSE(main->login().current());
}

TEST(SessionLogin, OutlivesTheIdleSessionsOfItsProcessForTheLoginIdleTime)
{
    ServerLimits limits;
    limits.sessionIdleMs = 0;
    SessionTable sessions(limits);
    sessions.get(key(kGuid, "DBConn", 1), kSet)->login().record(procedures::OperatorLogin{2, QStringLiteral("0002")});
    sessions.expire();
    EXPECT_EQ(sessions.count(), 0);
    // The client comes back after its sessions were closed: it is still logged in.
    const auto back = sessions.get(key(kGuid, "DBConn", 1), kSet);
    ASSERT_TRUE(back->login().current());
    EXPECT_EQ(back->login().current()->loginId, 2);
}

TEST(SessionLogin, EndsWhenTheLastSessionOfTheProcessExpiresAndTheLoginIdleTimeIsOver)
{
    ServerLimits limits;
    limits.sessionIdleMs = 0;
    limits.loginAfterLastConnectionMs = 0;
    SessionTable sessions(limits);
    sessions.get(key(kGuid, "DBConn", 1), kSet)->login().record(procedures::OperatorLogin{2, QStringLiteral("0002")});
    {
        // While one session of the process is in use, the login stays.
        auto inUse = sessions.get(key(kGuid, "VQReportGetDataCon", 2), kSet);
        sessions.expire();
        EXPECT_EQ(sessions.count(), 1);
        ASSERT_TRUE(inUse->login().current());
        EXPECT_EQ(sessions.get(key(kGuid, "VQDBConnGetData", 3), kSet)->login().current()->loginId, 2);
    }
    sessions.expire();
    EXPECT_EQ(sessions.count(), 0);
    EXPECT_FALSE(sessions.get(key(kGuid, "DBConn", 5), kSet)->login().current());
}

} // namespace
