#include "BenchServer.h"

#include "bench/support/BackendBenchMain.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/data/transport/DataServerClient.h"
#include "protocol/SessionKey.h"
#include "platform/core/Settings.h"


namespace orvia::bench {

BenchServer::BenchServer(db::Backend backend, const Prepare& prepare)
{
    Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
    config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
    // The bench databases have no operators to log in as.
    config.requireLogin = false;
    if (backend == db::Backend::SQLite) {
        settings.file = dir.filePath(QStringLiteral("bench.db"));
        accountSet = QStringLiteral("bench");
        config.dataFolder = dir.path();
    } else {
        settings = newPgBenchDatabase(QStringLiteral("b_"), accountSet);
        config.postgres = settings;
    }
    local = prepare(settings);
    // The data server opens only account sets: the bench tables sit in one.
    schema::installAccountSet(*local);
    server = std::make_unique<dataserver::DataServer>(config);
    server->start();
    embedded = std::make_unique<dataserver::EmbeddedDataServer>(config);
    embedded->start();
    useTcp();
    const QString name = QStringLiteral("DBConn");
    remote = RemoteConnection{name, GetSessionKey(name, 1),
                              QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1;Data Source=(LOCAL)").arg(accountSet)};
    RemoteConnOpen(remote);
}

void BenchServer::useTcp() const { ConnectDataServer(server->serverText()); }

void BenchServer::useUnixSocket() const { ConnectDataServer(embedded->serverText()); }

BenchServer& sharedBenchServer(db::Backend backend, const BenchServer::Prepare& prepare)
{
    if (backend == db::Backend::SQLite) {
        static BenchServer sqlite(db::Backend::SQLite, prepare);
        return sqlite;
    }
    static BenchServer pg(db::Backend::PostgreSQL, prepare);
    return pg;
}

} // namespace orvia::bench
