// The server inside the client's process, on a socket only its user can reach.
#include "tests/support/ServerFixture.h"
#include "database/schema/SchemaInstaller.h"
#include "database/procedures/ActingOperator.h"
#include "services/dataserver/EmbeddedDataServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
}

TEST(EmbeddedDataServer, ListensOnAPrivateSocketAndCleansUp)
{
    useQuickTiming();
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    {
        db::ConnectionSettings s;
        s.file = data.filePath(QStringLiteral("demo.db"));
        schema::openAccountSet(s); // the account set, as the service program creates it
    }
    dataserver::DataServerConfig config;
    config.dataFolder = data.path();
    QString socket;
    {
        dataserver::EmbeddedDataServer embedded(config);
        embedded.start();
        socket = embedded.serverText();
        ASSERT_TRUE(socket.startsWith(u'/'));
        EXPECT_EQ(modeOf(socket) & 0077, 0u);
        EXPECT_EQ(modeOf(QFileInfo(socket).absolutePath()), 0700u);

        ASSERT_TRUE(ConnectDataServer(socket));
        EXPECT_EQ(GetDataServerName(), QStringLiteral("(LOCAL)"));
        const QString name = QStringLiteral("DBConn");
        const RemoteConnection conn{name, GetSessionKey(name, 7), QStringLiteral("Initial Catalog=demo")};
        RemoteConnOpen(conn);
        // As any data server it runs nothing else for a process that has not logged in.
        try {
            RemoteQueryOpen(conn, QStringLiteral("SELECT 1 AS One"));
            ADD_FAILURE() << "a query before the login ran";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), procedures::notLoggedInMessage());
        }
        DisconnectDataClients();
    }
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(socket).absolutePath()));
}

} // namespace
