// The database-connection check of the server console: the service's own
// database password must never travel to a server the client names.
#include "platform/net/BlockingSocket.h"
#include "services/localservice/LocalService.h"
#include "services/localservice/ServiceRecord.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <thread>

namespace orvia::testing {
namespace {

uint32_t bigEndian(const char* p)
{
    return (uint32_t(uchar(p[0])) << 24) | (uint32_t(uchar(p[1])) << 16) | (uint32_t(uchar(p[2])) << 8) | uchar(p[3]);
}

// A stand-in for a foreign PostgreSQL server: it refuses encryption, asks for
// the password in clear and keeps every byte the client sent.
class PasswordCatcher {
public:
    PasswordCatcher()
    {
        m_listener.listen(SocketAddress{QStringLiteral("127.0.0.2"), 0});
        m_thread = std::thread([this] { run(); });
    }
    ~PasswordCatcher()
    {
        if (m_thread.joinable()) m_thread.join();
        m_listener.close();
    }
    int port() const { return m_listener.port(); }
    // What arrived; valid after the check ended (joins the server).
    QByteArray received()
    {
        if (m_thread.joinable()) m_thread.join();
        return m_received;
    }

private:
    void run()
    {
        BlockingSocket s = m_listener.accept(1500);
        if (!s.isOpen()) return;
        try {
            for (;;) {
                char head[8];
                s.readExact(head, 8, 3000);
                m_received.append(head, 8);
                QByteArray rest(qsizetype(bigEndian(head)) - 8, '\0');
                if (!rest.isEmpty()) s.readExact(rest.data(), rest.size(), 3000);
                m_received.append(rest);
                const uint32_t code = bigEndian(head + 4);
                if (code == 80877103 || code == 80877104) { // SSL or GSS encryption asked: refused
                    s.writeAll(QByteArray("N"), 3000);
                    continue;
                }
                // Authentication request: the password in clear.
                s.writeAll(QByteArray("R\0\0\0\x08\0\0\0\x03", 9), 3000);
                char reply[1024];
                while (const qsizetype n = s.readSome(reply, sizeof reply, 1000)) m_received.append(reply, n);
                return;
            }
        } catch (const Exception&) {
        }
    }

    ListeningSocket m_listener;
    std::thread m_thread;
    QByteArray m_received;
};

TEST(CheckDbConnTest, TheServicesOwnPasswordNeverGoesToAnotherServer)
{
    const QString servicePassword = QStringLiteral("service-own-secret");
    struct Case {
        const char* what;
        const char* loginType;
        const char* user;
        const char* password;
        bool reachesServer; // whether the named server is asked at all
        const char* passwordSent;
    } cases[] = {
        {"trusted login: only the service's own credentials are at hand", "0", "", "", false, nullptr},
        {"a login without a password would fall back to the service's", "1", "someone", "", false, nullptr},
        {"a login of the client's own goes there with his password", "1", "someone", "client-typed-pw", true,
         "client-typed-pw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PasswordCatcher foreign;
        QTemporaryDir dir;
        service::LocalServiceConfig config;
        config.store.dataFolder = dir.path();
        db::ConnectionSettings pg;
        pg.backend = db::Backend::PostgreSQL;
        pg.host = QStringLiteral("127.0.0.1"); // the service's own server
        pg.port = foreign.port();
        pg.user = QStringLiteral("orvia_service");
        pg.password = servicePassword;
        config.store.postgres = pg;
        service::LocalService service(config);

        service::ServiceRecord r;
        r.command = QStringLiteral("CHECKDBCONN");
        r.parameter1 = QStringLiteral("127.0.0.2");
        r.parameter2 = QString::fromLatin1(c.loginType);
        r.parameter3 = QString::fromLatin1(c.user);
        r.parameter4 = QString::fromLatin1(c.password);
        const QByteArray answer = service.answer(r.encode());
        EXPECT_NE(answer, QByteArray("OK\n"));

        const QByteArray seen = foreign.received();
        EXPECT_FALSE(seen.contains(servicePassword.toUtf8())) << "the service's password went to another server";
        EXPECT_EQ(!seen.isEmpty(), c.reachesServer);
        if (c.passwordSent) {
            EXPECT_TRUE(seen.contains(c.passwordSent));
        }
    }
}

} // namespace
} // namespace orvia::testing
