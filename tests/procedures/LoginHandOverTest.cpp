// A data server started again has forgotten every login. The connection of a
// client that had logged in logs in again by itself through the hand-over its
// login left (the LoginID and the digest it sent) and sends the refused
// request once more; a hand-over that is refused, or none, leaves the
// server's "尚未登录" for the caller, without looping.
#include "tests/support/ClientFixture.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TLoginHandOver.h"
#include "framework/data/datamodules/Permission.h"
#include "protocol/TextCipher.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class CountingHandOver final : public TLoginHandOver {
public:
    explicit CountingHandOver(std::shared_ptr<TLoginHandOver> inner) : m_inner(std::move(inner)) {}
    bool LoginAgain(const TADOConnection& connection) override
    {
        ++calls;
        return m_inner && m_inner->LoginAgain(connection);
    }
    int calls = 0;

private:
    std::shared_ptr<TLoginHandOver> m_inner;
};

class LoginHandOverTest : public ClientTest {
protected:
    void TearDown() override
    {
        SetProcessLoginHandOver({});
        ClientTest::TearDown();
    }

    void restartServer()
    {
        dataserver::DataServerConfig c = serverConfig();
        c.listen.port = serverPort();
        startServer(c);
    }

    // A write an operator may make, through the connection's components.
    void write(TADOConnection& conn)
    {
        TADOCommand command;
        command.SetConnection(&conn);
        command.SetCommandText(QStringLiteral("UPDATE TAF001 SET colwidth = 1 WHERE 1 = 0"));
        command.Execute();
    }
};

TEST_P(LoginHandOverTest, AConnectionLogsInAgainAfterARestartAndSendsOnce)
{
    auto conn = connect(Path::Remote);
    TPermission perm(conn.get());
    ASSERT_EQ(perm.Login(2, QStringLiteral("123456")), LoginAccepted);
    ASSERT_TRUE(ProcessLoginHandOver()) << "the accepted login leaves its hand-over";
    auto counting = std::make_shared<CountingHandOver>(ProcessLoginHandOver());
    SetProcessLoginHandOver(counting);

    restartServer();
    EXPECT_NO_THROW(write(*conn));
    EXPECT_EQ(counting->calls, 1);
    EXPECT_NO_THROW(write(*conn)); // logged in again: no further hand-over
    EXPECT_EQ(counting->calls, 1);

    // A hand-over whose login is refused: the caller sees the server's refusal.
    auto refused = std::make_shared<CountingHandOver>(std::make_shared<TLoginVerifyHandOver>(2, GetMD5String(QStringLiteral("wrong"))));
    SetProcessLoginHandOver(refused);
    restartServer();
    try {
        write(*conn);
        ADD_FAILURE() << "a write passed without a login";
    } catch (const EDataServerError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("尚未登录"))) << e.what();
    }
    EXPECT_EQ(refused->calls, 1);

    // Without a hand-over nothing is tried.
    SetProcessLoginHandOver({});
    EXPECT_THROW(write(*conn), EDataServerError);
}

ORVIA_BOTH_BACKENDS(LoginHandOverTest);

} // namespace
